#include "settings/CFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "system/RegularFile.h"

namespace {

FileUse UseOf(unsigned flags)
{
    if (flags == (CFile::modeCreate | CFile::modeWrite))
        return FileUse::Empty;
    return flags == CFile::modeRead ? FileUse::Read : FileUse::CreateNew;
}

}  // namespace

// The file opened by its UTF-16 name (the path is code page 932 on every
// locale), only when it is a file on disk (reading CON or a pipe could wait
// for ever), then handed to the C runtime as a binary stream.
std::FILE* CFile::OpenStream(const std::string& path, unsigned flags)
{
    if (flags != modeRead && flags != (modeCreate | modeWrite) &&
        flags != (modeCreateNew | modeWrite))
        return nullptr;
    SystemFile file = OpenRegularFile(path, UseOf(flags), FileSharing::Readers);
    if (!file.IsOpen())
        return nullptr;
    const bool reading = flags == modeRead;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file.Get()),
                                   (reading ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
    if (fd < 0)
        return nullptr;
    file.Release();
    std::FILE* stream = _fdopen(fd, reading ? "rb" : "wb");
    if (!stream)
        _close(fd);
    return stream;
}

bool CFile::Sync()
{
    if (!m_pFile || std::fflush(m_pFile) != 0)
        return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_pFile)));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

std::int64_t CFile::GetLength()
{
    if (!m_pFile)
        return -1;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_pFile)));
    LARGE_INTEGER size{};
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileSizeEx(handle, &size))
        return -1;
    return size.QuadPart;
}

std::int64_t CFile::GetPosition() const
{
    return m_pFile ? _ftelli64(m_pFile) : -1;
}
