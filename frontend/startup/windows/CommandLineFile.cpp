#include "startup/CommandLineFile.h"

#include <windows.h>
#include <shellapi.h>

#include "system/PathParts.h"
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
    return NarrowCp932Path(FullPath(file));
}
