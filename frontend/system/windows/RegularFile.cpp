/*
 * Opens regular files through the wide calls, with the path widened from code page 932. FileUse
 * becomes a creation disposition and FileSharing a share mode; IsRegularFile tests a path and
 * closes it again.
 */
#include "system/RegularFile.h"

#include "system/WideText.h"

namespace {

DWORD Disposition(FileUse use)
{
    switch (use) {
    case FileUse::Read:
        return OPEN_EXISTING;
    case FileUse::Write:
    case FileUse::Empty:
        // OPEN_ALWAYS leaves an existing file whole; Empty cuts it afterwards.
        return OPEN_ALWAYS;
    case FileUse::CreateNew:
        return CREATE_NEW;
    }
    return OPEN_EXISTING;
}

}  // namespace

// A directory does not open: no backup semantics are asked for.
SystemFile OpenRegularFile(const std::string& path, FileUse use, FileSharing sharing)
{
    if (path.empty())
        return SystemFile();
    const DWORD access = use == FileUse::Read ? GENERIC_READ : GENERIC_WRITE;
    // Readers lets other handles read while this one is open; otherwise nothing is shared.
    const DWORD share = sharing == FileSharing::Readers ? FILE_SHARE_READ : 0;
    SystemFile file(CreateFileW(WidenCp932(path).c_str(), access, share, nullptr, Disposition(use),
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return file;
    // A pipe or device name can open successfully but has another type, so it is closed and
    // refused.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        return SystemFile();
    // The pointer of a fresh handle is at 0, so the end of file set here empties the file.
    if (use == FileUse::Empty && !SetEndOfFile(file.Get()))
        return SystemFile();
    return file;
}

bool IsRegularFile(const std::string& path)
{
    if (path.empty())
        return false;
    const std::wstring wide = WidenCp932(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // A directory or a missing path fails here, before any open.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // A device name (CON, NUL) has attributes too: only a file on disk counts.
    const UniqueHandle file(CreateFileW(wide.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsOpen() && GetFileType(file.Get()) == FILE_TYPE_DISK;
}
