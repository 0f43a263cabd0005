#pragma once

#include <optional>
#include <string>

// The name of the account the process runs as, of any length (the 15-byte
// rule is LogonUserName's): on POSIX the effective user's name; on Windows
// the logon name as code page 932 bytes. Nothing when the system cannot
// tell it, or (Windows) code page 932 cannot spell it.
std::optional<std::string> SystemAccountName();
