#include "settings/ReplacementSteps.h"

#include <windows.h>

#include "system/PathParts.h"
#include "system/UniqueHandle.h"
#include "system/WideText.h"

namespace {

// The attributes a user sets on a file and expects it to keep. Read-only
// is not among them: such a file refuses the save before any of this.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// ReplaceFileW wants full paths (wine's refuses relative ones).
std::wstring FullWidePath(const std::string& path)
{
    return FullPath(WidenCp932(path));
}

bool Move(const std::wstring& from, const std::wstring& to)
{
    // Written through, so that a power cut cannot bring the old name back
    // once the call has returned.
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

namespace ReplacementSteps {

// A directory, a read-only file or one without write access is "cannot be
// opened", as it was when the file was emptied in place.
OldFile Probe(const std::string& path)
{
    OldFile old;
    if (path.empty())
        return old;
    const std::wstring wide = WidenCp932(path);
    const UniqueHandle probe(CreateFileW(wide.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.IsOpen()) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            old.found = Found::Missing;
            old.target = path;
        }
        return old;
    }
    // NUL, CON or a pipe takes no settings: that is "cannot be opened".
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(probe.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(probe.Get(), &info))
        return old;
    old.found = Found::RegularFile;
    old.target = path;
    old.kept = info.dwFileAttributes & kKeptAttributes;
    return old;
}

// The temporary file is open for writing until the commit: its attributes
// and security come with the replacement.
void Protect(const std::string&, const OldFile&) {}

// ReplaceFileW gives the new file the old one's attributes, security (ACL),
// creation time and short name; wine's keeps no attributes, so they are set
// first. Where ReplaceFileW has taken the old file away but could not put
// the new one in its place, the plain move still can.
bool PutInPlace(const std::string& temporary, const OldFile& old)
{
    const std::wstring from = FullWidePath(temporary);
    const std::wstring to = FullWidePath(old.target);
    if (old.found != Found::RegularFile)
        return Move(from, to);
    SetFileAttributesW(from.c_str(), old.kept == 0 ? FILE_ATTRIBUTE_NORMAL : old.kept);
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr))
        return true;
    const DWORD error = GetLastError();
    return (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_FILE_NOT_FOUND) &&
           Move(from, to);
}

bool Remove(const std::string& path)
{
    return DeleteFileW(WidenCp932(path).c_str()) != 0;
}

}  // namespace ReplacementSteps
