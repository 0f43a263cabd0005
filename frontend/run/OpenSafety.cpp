#include "run/OpenSafety.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "run/FileAccess.h"
#include "system/PathParts.h"

namespace {

// Windows: programs, scripts of its script hosts, installers, control
// panel items, shortcuts and web links, help and shell files that run
// code. Linux desktops: launchers, shell and interpreter scripts, programs
// (Windows ones run under wine where it is installed; Java archives under
// the Java runtime).
const char* const kRunningExtensions[] = {
    "appimage", "application", "appinstaller", "appref-ms", "appx", "bash", "bat", "bin",
    "chm", "cmd", "com", "cpl", "csh", "desktop", "diagcab", "exe", "gadget", "hlp",
    "hta", "inf", "ins", "isp", "jar", "js", "jse", "ksh", "lnk", "msc", "msh", "msi",
    "msix", "msp", "mst", "pif", "pl", "ps1", "ps1xml", "ps2", "psc1", "psm1", "py",
    "pyw", "rb", "reg", "run", "scf", "scr", "sct", "settingcontent-ms", "sh", "shb",
    "shs", "url", "vb", "vbe", "vbs", "website", "ws", "wsc", "wsf", "wsh", "xbap", "zsh",
};

// The extension in lower case: what follows the last "." of the name,
// after the trailing dots and blanks that Windows drops from a name.
std::string LowerExtension(const std::string& path)
{
    const std::string::size_type end = path.find_last_not_of(". ");
    if (end == std::string::npos)
        return std::string();
    const std::string name = LastComponent(path.substr(0, end + 1));
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

bool RunsWhenOpened(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    const bool listed = std::any_of(std::begin(kRunningExtensions), std::end(kRunningExtensions),
                                    [&](const char* known) { return extension == known; });
    return listed || FileAccess::IsMarkedExecutable(path);
}
