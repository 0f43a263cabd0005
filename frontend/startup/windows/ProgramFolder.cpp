#include "startup/ProgramFolder.h"

#include <windows.h>

#include <string>
#include <vector>

#include "system/PathParts.h"

bool EnterProgramFolder()
{
    // Long enough for any path; the call cuts a longer one short.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return false;
    const std::wstring folder = FolderOf(std::wstring(path.data(), length));
    return !folder.empty() && SetCurrentDirectoryW(folder.c_str()) != 0;
}
