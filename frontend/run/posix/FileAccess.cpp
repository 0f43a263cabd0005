#include "FileAccess.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// fopen opens a directory for reading as well; it is no file here.
FilePtr OpenForReading(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    if (file && (::fstat(fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode)))
        file.reset();
    return file;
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
    const FilePtr file = OpenForReading(path);
    if (!file)
        return result;
    result.bOpened = true;
    const int c = std::fgetc(file.get());
    result.nByte = (c == EOF) ? -1 : c;
    return result;
}

bool OpensForReading(const std::string& path)
{
    return OpenForReading(path) != nullptr;
}

bool OpensForWriting(const std::string& path)
{
    // No O_TRUNC: the old content stays until the converter's own output
    // replaces it. O_NONBLOCK: a FIFO with no reader fails instead of
    // waiting for one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A short write (a full disk) may only show when the buffer goes out.
    return (std::fclose(file) == 0) && written;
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

}  // namespace FileAccess
