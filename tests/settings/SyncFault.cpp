#include "SyncFault.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string g_failingPath;  // empty: no sync fails
int g_failures = 0;

// The file behind a descriptor, as the system names it.
std::string PathOf(int fd)
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return error ? std::string() : path.string();
}

bool MustFail(int fd)
{
    if (g_failingPath.empty() || PathOf(fd) != g_failingPath)
        return false;
    ++g_failures;
    errno = EIO;
    return true;
}

}  // namespace

SyncFault::SyncFault(const std::string& path)
{
    // The name the system gives the file once it is open: links and ".."
    // resolved, as far as the path exists.
    g_failingPath = std::filesystem::weakly_canonical(path).string();
    g_failures = 0;
}

SyncFault::~SyncFault()
{
    g_failingPath.clear();
}

int SyncFault::Failures() const
{
    return g_failures;
}

// These take the place of the C library's calls for the test program: the
// code under test, linked into it, calls them.
extern "C" int fsync(int fd)
{
    return MustFail(fd) ? -1 : static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    return MustFail(fd) ? -1 : static_cast<int>(syscall(SYS_fdatasync, fd));
}
