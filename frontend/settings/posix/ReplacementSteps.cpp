#include "settings/ReplacementSteps.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/FileDescriptor.h"
#include "system/PathParts.h"

namespace {

std::string FollowLinks(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The rename itself must reach the disk too, or a power cut could bring
// the old name back. Best effort: not every file system can sync a
// directory, and the new content is in place either way.
void SyncFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const FileDescriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen())
        ::fsync(directory.Get());
}

}  // namespace

namespace ReplacementSteps {

// A directory or a file without write access is "cannot be opened", as it
// was when the file was emptied and written in place. Non-blocking, so that
// a FIFO without a reader fails instead of hanging the program.
OldFile Probe(const std::string& path)
{
    OldFile old;
    if (path.empty())
        return old;
    const FileDescriptor probe(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!probe.IsOpen()) {
        if (errno == ENOENT) {
            old.found = Found::Missing;
            old.target = path;
        }
        return old;
    }
    struct stat info {};
    // A FIFO or a device takes no settings: that is "cannot be opened".
    if (::fstat(probe.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return old;
    old.found = Found::RegularFile;
    old.target = FollowLinks(path);
    old.kept = info.st_mode & 07777;
    return old;
}

void Protect(const std::string& temporary, const OldFile& old)
{
    if (old.found == Found::RegularFile)
        ::chmod(temporary.c_str(), static_cast<mode_t>(old.kept));
}

bool PutInPlace(const std::string& temporary, const OldFile& old)
{
    if (std::rename(temporary.c_str(), old.target.c_str()) != 0)
        return false;
    SyncFolderOf(old.target);
    return true;
}

bool Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

}  // namespace ReplacementSteps
