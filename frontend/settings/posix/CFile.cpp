#include "settings/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reading takes regular files only, and opening never waits: a FIFO with
// no writer would block the program before its window, holding the
// per-user lock. A directory, a FIFO or a device is "cannot be opened".
std::FILE* OpenRegularForReading(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

}  // namespace

std::FILE* CFile::OpenStream(const std::string& path, unsigned flags)
{
    if (flags == modeRead)
        return OpenRegularForReading(path);
    const char* mode = nullptr;
    if (flags == (modeCreate | modeWrite))
        mode = "wb";
    else if (flags == (modeCreateNew | modeWrite))
        mode = "wbx";
    else
        return nullptr;
    return std::fopen(path.c_str(), mode);
}

bool CFile::Sync()
{
    return m_pFile && std::fflush(m_pFile) == 0 && fsync(fileno(m_pFile)) == 0;
}

std::int64_t CFile::GetLength()
{
    const std::int64_t here = GetPosition();
    if (here < 0 || std::fseek(m_pFile, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(m_pFile);
    if (std::fseek(m_pFile, static_cast<long>(here), SEEK_SET) != 0)
        return -1;
    return end;
}

std::int64_t CFile::GetPosition() const
{
    return m_pFile ? std::ftell(m_pFile) : -1;
}
