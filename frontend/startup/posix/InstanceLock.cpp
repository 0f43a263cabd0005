/*
 * Takes the account's instance lock without waiting, through an exclusive flock on a lock file in
 * the private runtime directory. The file is opened only once it is needed; a failed open leaves
 * no descriptor, so the next call tries it again. Once the lock is taken, later calls answer Taken
 * at once.
 */
#include "startup/InstanceLock.h"

#include "startup/RuntimeDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

std::string InstanceLock::Path(const std::string& runtimeDirectory)
{
    return runtimeDirectory + "/Trelk_Dump.instance";
}

InstanceLockResult InstanceLock::TryTake()
{
    if (m_bTaken)
        return InstanceLockResult::Taken;
    if (!m_fd.IsOpen()) {
        const std::optional<std::string> directory = PrivateRuntimeDirectory();
        if (!directory)
            return InstanceLockResult::Unavailable;
        // Close-on-exec: a converter or viewer started from the dialog must
        // not keep the lock after this process has ended.
        m_fd.Reset(open(Path(*directory).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!m_fd.IsOpen())
            return InstanceLockResult::Unavailable;
    }
    int result;
    // Repeats only when a signal cut the call short; errno of any other failure stays for the
    // check below.
    while ((result = flock(m_fd.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        m_bTaken = true;
        return InstanceLockResult::Taken;
    }
    // EWOULDBLOCK means another holder has it; any other error counts as Unavailable.
    return errno == EWOULDBLOCK ? InstanceLockResult::HeldElsewhere : InstanceLockResult::Unavailable;
}
