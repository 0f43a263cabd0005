#pragma once

#include <string>

// The file named on the program's command line: its first argument, as the
// system handed it over (POSIX: the bytes exactly; Windows: the full path in
// code page 932, by its short name when that code page cannot spell it).
// Empty when there is none. Every other argument is ignored.
std::string CommandLineFile();
