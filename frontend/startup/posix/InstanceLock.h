#pragma once

#include <string>

// Marks the one running front end of this account: an exclusive advisory
// lock (flock) on a file in the account's private runtime directory, taken
// without waiting and held until the object goes; the system drops it when
// the process ends, however it ends. Taking it is the atomic step of the
// single-instance check: of any number of starts at the same moment,
// exactly one gets it.
class InstanceLock {
public:
    enum class Result {
        Taken,          // this process holds it now
        HeldElsewhere,  // another process of this account holds it
        Unavailable     // no private runtime directory, or no lock file there
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries once; may be called again after HeldElsewhere.
    Result TryTake();

    static std::string Path(const std::string& runtimeDirectory);

private:
    int m_fd = -1;
    bool m_bTaken = false;
};
