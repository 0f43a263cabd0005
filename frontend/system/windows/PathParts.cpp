#include "system/PathParts.h"

#include <windows.h>

#include <vector>

#include "system/WideText.h"

const char kPathSeparator[] = "\\";

namespace {

bool IsDriveColon(const std::wstring& path, std::wstring::size_type at)
{
    return at == 1 && path.size() >= 2 && path[1] == L':' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// The last "\" or "/", or the colon of "C:name"; npos when there is none.
std::wstring::size_type LastSeparator(const std::wstring& path)
{
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        return slash;
    return IsDriveColon(path, 1) ? 1 : std::wstring::npos;
}

}  // namespace

std::wstring FolderOf(const std::wstring& path)
{
    const std::wstring::size_type separator = LastSeparator(path);
    if (separator == std::wstring::npos)
        return std::wstring();
    // "C:\file" keeps its separator: "C:" alone would be that drive's own
    // current directory; "\file" likewise keeps the root of its drive, and
    // "C:file" the drive's colon.
    if (separator == 0 || IsDriveColon(path, separator) || (separator == 2 && IsDriveColon(path, 1)))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::wstring LastComponent(const std::wstring& path)
{
    const std::wstring::size_type separator = LastSeparator(path);
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::string FolderOf(const std::string& path)
{
    return NarrowCp932(FolderOf(WidenCp932(path)));
}

std::string LastComponent(const std::string& path)
{
    return NarrowCp932(LastComponent(WidenCp932(path)));
}

std::wstring FullPath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::vector<wchar_t> full(size);
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    return length == 0 || length >= size ? path : std::wstring(full.data(), length);
}
