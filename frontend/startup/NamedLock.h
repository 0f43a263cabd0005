#pragma once

#include <memory>
#include <string>

// The lock that orders the settings-file transfers of every front-end
// process with one user name.
class NamedLock {
public:
    virtual ~NamedLock() = default;
    // Waits, without a time limit, until this process holds the lock.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// The system's lock of that name for this account: a lock file (flock) in
// the private runtime directory on POSIX, a named mutex on Windows.
std::unique_ptr<NamedLock> CreateNamedLock(const std::string& name);
