#include "startup/ProgramFolder.h"

#include <windows.h>

#include <string>
#include <vector>

bool EnterProgramFolder()
{
    // Long enough for any path; the call cuts a longer one short.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return false;
    const std::wstring program(path.data(), length);
    const std::wstring::size_type separator = program.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return false;
    // "C:\Trelk_Dump.exe" keeps its separator: "C:" alone would be that
    // drive's own current directory.
    const std::wstring folder =
        program.substr(0, separator == 2 && program[1] == L':' ? 3 : separator);
    return SetCurrentDirectoryW(folder.c_str()) != 0;
}
