/*
 * Opens only regular files on POSIX, maps each FileUse to open flags and ignores the sharing
 * argument. A directory, device or FIFO is refused before the open when it exists and again after
 * it.
 */
#include "system/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

int OpenFlags(FileUse use)
{
    switch (use) {
    case FileUse::Read:
        return O_RDONLY;
    case FileUse::Write:
    case FileUse::Empty:
        return O_WRONLY | O_CREAT;
    case FileUse::CreateNew:
        return O_WRONLY | O_CREAT | O_EXCL;
    }
    // Reached only for a FileUse value outside the enumerators.
    return O_RDONLY;
}

}  // namespace

SystemFile OpenRegularFile(const std::string& path, FileUse use, FileSharing)
{
    if (path.empty())
        return SystemFile();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return SystemFile();
    // O_NONBLOCK keeps the open from waiting on a FIFO that appears after the stat; the fstat
    // below then refuses it.
    SystemFile file(::open(path.c_str(), OpenFlags(use) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.IsOpen())
        return file;
    // Waiting was only a danger while opening: a regular file's reads and
    // writes then behave as they always do.
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return SystemFile();
    // Truncation comes after the type check, so only a regular file is cut; Write keeps the bytes
    // already there.
    if (use == FileUse::Empty && ::ftruncate(file.Get(), 0) != 0)
        return SystemFile();
    return file;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
