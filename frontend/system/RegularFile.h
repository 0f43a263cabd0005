#pragma once

#include <string>

#ifdef _WIN32
#include "system/UniqueHandle.h"
#else
#include "system/FileDescriptor.h"
#endif

// Opening a file that must be a regular one: a file the front end reads or
// writes is never a directory, a FIFO or a device (Windows: a file on disk,
// never CON, NUL or a pipe), as reading or writing one could wait for ever
// or do something the user did not ask for. Each platform folder
// implements this header.

// The system's owner of an open file: a handle on Windows, a descriptor
// elsewhere.
#ifdef _WIN32
using SystemFile = UniqueHandle;
#else
using SystemFile = FileDescriptor;
#endif

enum class FileUse {
    Read,       // an existing file, for reading
    Write,      // for writing, made when missing; the content stays
    Empty,      // for writing, made when missing, emptied once it is known
                // to be a regular file
    CreateNew,  // a new file for writing; fails when the name is taken
};

// Who else may open the file while it is open. Windows only: POSIX has no
// such lock, and the value changes nothing there.
enum class FileSharing { None, Readers };

// The file opened for this use, or an owner that holds nothing: an empty
// name, a missing file (but for the uses that make it), no access, or
// anything but a regular file. POSIX looks at the name before the open, as
// even opening a device may do something, opens without waiting (a FIFO
// without a writer would block), and looks again at what it opened.
SystemFile OpenRegularFile(const std::string& path, FileUse use, FileSharing sharing);

// True when the name leads to a regular file (links followed): not a
// directory, a FIFO or a device.
bool IsRegularFile(const std::string& path);
