#pragma once

#include <chrono>

#include "startup/InstanceClaim.h"
#include "system/UniqueHandle.h"

// The account's instance lock on Windows: the named mutex
// "Local\TRELK_DUMP_<account>_INSTANCE" of this logon session, owned by the
// one running main dialog's process until it ends (the system then gives it
// up, however the process ends). Ownership decides, not whether the mutex
// exists: a start that lost keeps it in existence while it waits.
class InstanceMutex {
public:
    InstanceMutex();

    // Tries to own it, waiting up to `wait`; once owned it stays owned.
    // Unavailable when it cannot be made (then only the window search
    // decides).
    InstanceLockResult TryTake(std::chrono::milliseconds wait);

private:
    const UniqueHandle m_mutex;
    bool m_bOwned = false;
};
