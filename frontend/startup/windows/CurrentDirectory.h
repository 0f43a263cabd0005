#pragma once

#include <optional>
#include <string>

// The process's current directory as code page 932 bytes, of any length;
// nothing when the system cannot tell it. A directory whose name code page
// 932 cannot spell is given by its short (8.3) name; nothing when it has
// none either, as no per-user file could be named in it: then unspellable,
// when given, is set.
std::optional<std::string> CurrentDirectory(bool* unspellable = nullptr);

// Makes the folder that holds the running program the current directory.
// A start with a file to open comes from Explorer ("Open with", "Send to",
// a file dragged onto the program), which starts it in a folder of its own
// choosing; the program's files and the converter are in its own folder.
// False when that cannot be done; the current directory then stays.
bool EnterProgramFolder();
