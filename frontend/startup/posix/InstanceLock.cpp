#include "startup/InstanceLock.h"

#include "startup/RuntimeDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string InstanceLock::Path(const std::string& runtimeDirectory)
{
    return runtimeDirectory + "/Trelk_Dump.instance";
}

InstanceLockResult InstanceLock::TryTake()
{
    if (m_bTaken)
        return InstanceLockResult::Taken;
    if (m_fd < 0) {
        const std::optional<std::string> directory = PrivateRuntimeDirectory();
        if (!directory)
            return InstanceLockResult::Unavailable;
        // Close-on-exec: a converter or viewer started from the dialog must
        // not keep the lock after this process has ended.
        m_fd = open(Path(*directory).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return InstanceLockResult::Unavailable;
    }
    int result;
    while ((result = flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        m_bTaken = true;
        return InstanceLockResult::Taken;
    }
    return errno == EWOULDBLOCK ? InstanceLockResult::HeldElsewhere : InstanceLockResult::Unavailable;
}
