#pragma once

#include <cstddef>
#include <string>

// The single-instance check on Windows: a top-level window of the system's
// dialog class (#32770) titled exactly "Trelk Dump" is a running main
// dialog. When there is one, it is handed the file, when one is given, then
// comes to the foreground (restored when minimised), and its last active
// pop-up (a message box, a file dialog, the about box) above it. True when
// one was found and, with a file, took the message that carries it; false
// sends the caller round again, the file not yet handed over.
bool BringRunningDialogForward(const std::string& file);

// The WM_COPYDATA message that hands a file to the main dialog: this tag in
// dwData, the full path in code page 932 in lpData (no terminating zero), at
// most kOpenFileMaxBytes of it.
constexpr unsigned long kOpenFileCopyDataTag = 0x544B4F46;  // "TKOF"
constexpr std::size_t kOpenFileMaxBytes = 32768;
