#include "startup/CommandLineFile.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "system/WideText.h"

// Taken from the wide command line, so that a name in any language arrives
// whole, and made full here, against the directory the program was started
// in: Explorer passes full paths, a prompt may not.
std::string CommandLineFile()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return std::string();
    std::wstring file = count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    if (file.empty())
        return std::string();
    const DWORD size = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (size != 0) {
        std::vector<wchar_t> full(size);
        const DWORD length = GetFullPathNameW(file.c_str(), size, full.data(), nullptr);
        if (length != 0 && length < size)
            file.assign(full.data(), length);
    }
    return NarrowCp932Path(file);
}
