#pragma once

#include <chrono>

class InstanceLock;

// How long a start that lost the claim keeps asking the winner to come
// forward: the winner may still be starting up, and serves its endpoint
// only once its dialog is being shown.
constexpr std::chrono::milliseconds kHandOverPatience{10000};

// The single-instance check of one start, atomic among every start of this
// account. True when this start is the account's one instance: it holds
// `lock` from now on. False when another instance runs: that one has been
// asked to bring its dialog forward, or it did not serve within `patience`
// and this start ends all the same (it never opens a second dialog, and it
// never waits longer). If the other instance ends while this start waits,
// this start takes over and is the one instance.
//
// Without a private runtime directory there is no lock to take; then the
// endpoint alone decides, as far as it can.
bool ClaimInstance(InstanceLock& lock, std::chrono::milliseconds patience = kHandOverPatience);
