#pragma once

#include <chrono>
#include <functional>

// One try at the account's instance lock, which the one running front end
// of the account holds from its start-up check until it ends.
enum class InstanceLockResult {
    Taken,          // this process holds it now
    HeldElsewhere,  // another process holds it
    Unavailable     // it cannot be had here at all
};

// The system side of the single-instance check.
struct InstanceClaimSteps {
    // Tries the lock once, after waiting up to `wait` for it to come free.
    std::function<InstanceLockResult(std::chrono::milliseconds wait)> tryLock;
    // Asks the running instance's main dialog to come forward; true when
    // the instance was reached.
    std::function<bool()> askHolder;
};

// How long a start that lost the claim keeps asking the winner: the winner
// may still be starting up, and it answers once its dialog is up.
constexpr std::chrono::milliseconds kHandOverPatience{10000};
constexpr std::chrono::milliseconds kHandOverRetry{50};

// The single-instance check of one start, atomic among any number of starts
// at the same moment, as the lock is. True when this start is the one
// instance (it holds the lock from now on). False when another runs: that
// one has been asked to come forward, or did not answer within `patience`;
// either way this start ends without a dialog. Should the holder end while
// this start waits, this start takes the lock and is the one instance.
// Where no lock can be had, asking alone decides, as well as it can.
bool ClaimInstance(const InstanceClaimSteps& steps,
                   std::chrono::milliseconds patience = kHandOverPatience);
