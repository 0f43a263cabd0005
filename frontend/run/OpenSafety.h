#pragma once

#include <string>

// Whether the desktop's "open" of a file might run it instead of showing
// it: a dump's text column carries bytes of the load file, so a dump named
// in.bat could be a batch file that its load file wrote. True for the file
// types that the desktops of either platform execute or follow (programs,
// scripts, installers, links and launchers, by extension, letter case
// aside, trailing dots and blanks dropped as Windows drops them), and for a
// file the system itself marks as a program (an execute bit, PATHEXT).
bool RunsWhenOpened(const std::string& path);
