#include "CurrentDirectory.h"

#include <windows.h>

#include <vector>

#include "WideText.h"

std::optional<std::string> CurrentDirectory(bool* unspellable)
{
    // Asked in UTF-16: the "A" call would spell it in the locale's ANSI code
    // page, and not fit a deep directory into 260 bytes.
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetCurrentDirectoryW(size, buffer.data());
    if (length == 0 || length >= size)
        return std::nullopt;
    std::string narrow = NarrowCp932Path(std::wstring(buffer.data(), length));
    // "?" is no character of a Windows path, nor a trail byte of code page
    // 932: here it stands for a character that code page 932 lacks.
    if (narrow.find('?') != std::string::npos) {
        if (unspellable)
            *unspellable = true;
        return std::nullopt;
    }
    return narrow;
}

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
