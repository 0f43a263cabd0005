#pragma once

#include <optional>
#include <string>

// The process's current directory, of any length, as the front end names
// its per-user files in it: on POSIX the system's bytes; on Windows code
// page 932, by the short (8.3) name when that code page cannot spell the
// long one. Nothing when it cannot be had (removed, not searchable any
// more), and on Windows also when neither name can be spelled: no per-user
// file could be named in it. In that last case unspellable, when given, is
// set; it is cleared otherwise.
std::optional<std::string> CurrentDirectory(bool* unspellable = nullptr);
