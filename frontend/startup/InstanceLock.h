#pragma once

#include <string>

#include "startup/InstanceClaim.h"
#include "system/FileDescriptor.h"

// The account's instance lock on POSIX: an exclusive advisory lock (flock)
// on a file in the account's private runtime directory, taken without
// waiting and held until the object goes; the system drops it when the
// process ends, however it ends. Of any number of starts at the same
// moment, exactly one gets it.
class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries once; may be tried again after HeldElsewhere. Unavailable when
    // there is no private runtime directory or no lock file in it.
    InstanceLockResult TryTake();

    static std::string Path(const std::string& runtimeDirectory);

private:
    FileDescriptor m_fd;
    bool m_bTaken = false;
};
