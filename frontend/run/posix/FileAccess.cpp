#include "run/FileAccess.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "system/FileDescriptor.h"
#include "system/PathParts.h"
#include "system/RegularFile.h"

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Where a name leads: its directory with the links resolved, and the name
// in it; a name that is itself a link, followed even when its target does
// not exist yet (the shell's ">" would create that target). Empty when the
// directory does not exist or the links go round in circles.
std::string ResolvedLocation(const std::string& path)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return std::string();
    fs::path full(FileAccess::FullPath(path));
    std::error_code error;
    for (int links = 0; fs::is_symlink(full, error); ++links) {
        const fs::path target = fs::read_symlink(full, error);
        if (error || links == 40)
            return std::string();
        full = (full.parent_path() / target).lexically_normal();
    }
    const fs::path directory = fs::canonical(full.parent_path(), error);
    if (error || !full.has_filename())
        return std::string();
    return (directory / full.filename()).string();
}

}  // namespace

namespace FileAccess {

FirstByte ReadFirstByte(const std::string& path)
{
    FirstByte result;
    const FileDescriptor file = OpenRegularFile(path, FileUse::Read, FileSharing::None);
    if (!file.IsOpen())
        return result;
    result.bOpened = true;
    unsigned char byte = 0;
    ssize_t n = 0;
    do
        n = ::read(file.Get(), &byte, 1);
    while (n < 0 && errno == EINTR);
    result.nByte = (n == 1) ? byte : -1;
    return result;
}

bool OpensForReading(const std::string& path)
{
    return OpenRegularFile(path, FileUse::Read, FileSharing::None).IsOpen();
}

bool OpensForWriting(const std::string& path)
{
    // No O_TRUNC: the old content stays until the converter's own output
    // replaces it.
    FileDescriptor file = OpenRegularFile(path, FileUse::Write, FileSharing::None);
    return file.IsOpen() && file.Close();
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    // Emptied only once it is known to be a regular file.
    FileDescriptor file = OpenRegularFile(path, FileUse::Empty, FileSharing::None);
    if (!file.IsOpen())
        return false;
    // A short write (a full disk) shows here or at the close.
    const bool written = WriteAll(file.Get(), bytes);
    return file.Close() && written;
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    struct stat a {};
    struct stat b {};
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsSameLocation(const std::string& first, const std::string& second)
{
    if (IsSameFile(first, second))
        return true;
    const std::string location = ResolvedLocation(first);
    return !location.empty() && location == ResolvedLocation(second);
}

bool IsMarkedExecutable(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

std::string FullPath(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path full(path);
    if (full.is_relative()) {
        std::error_code error;
        const fs::path current = fs::current_path(error);
        if (error)
            return path;
        full = current / full;
    }
    return full.lexically_normal().string();
}

bool IsRegularFile(const std::string& path)
{
    return ::IsRegularFile(path);
}

bool EnterFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(FullPath(path));
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

}  // namespace FileAccess
