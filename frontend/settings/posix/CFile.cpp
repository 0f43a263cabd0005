#include "settings/CFile.h"

#include <unistd.h>

#include "system/RegularFile.h"

// Reading and the new file take regular files only, and opening never
// waits: a FIFO with no writer would block the program before its window,
// holding the per-user lock. A directory, a FIFO or a device is "cannot be
// opened". Emptying writes wherever it is told, a device too.
std::FILE* CFile::OpenStream(const std::string& path, unsigned flags)
{
    if (flags == (modeCreate | modeWrite))
        return std::fopen(path.c_str(), "wb");
    if (flags != modeRead && flags != (modeCreateNew | modeWrite))
        return nullptr;
    const FileUse use = flags == modeRead ? FileUse::Read : FileUse::CreateNew;
    SystemFile file = OpenRegularFile(path, use, FileSharing::Readers);
    if (!file.IsOpen())
        return nullptr;
    std::FILE* stream = ::fdopen(file.Get(), flags == modeRead ? "rb" : "wb");
    if (stream)
        file.Release();
    return stream;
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
