#include "startup/UserLock.h"

#include "startup/RuntimeDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

UserLock::UserLock(const std::string& name)
{
    std::optional<std::string> directory = PrivateRuntimeDirectory();
    if (!directory)
        return;
    m_strPath = *directory + "/" + name;
    // Close-on-exec: the converter and the programs that open the output
    // must not inherit the lock file.
    m_fd.Reset(open(m_strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}

void UserLock::Lock()
{
    if (!m_fd.IsOpen())
        return;
    while (flock(m_fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }
}

void UserLock::Unlock()
{
    if (m_fd.IsOpen())
        flock(m_fd.Get(), LOCK_UN);
}

std::unique_ptr<NamedLock> CreateNamedLock(const std::string& name)
{
    return std::make_unique<UserLock>(name);
}
