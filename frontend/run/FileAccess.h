#pragma once

#include <string>

// What a conversion run asks of the file system, one call each. Failures
// come back as results, never as exceptions, and a directory never counts
// as a file that opens. Each platform folder implements this header.
namespace FileAccess {

// The input's first byte, for the kind test.
struct FirstByte {
    bool bOpened = false;  // false: missing, no access, a directory, empty name
    int nByte = -1;        // 0..255, or -1 for an empty file
};
FirstByte ReadFirstByte(const std::string& path);

bool OpensForReading(const std::string& path);

// Opens the file for writing, creating it when it is missing, and closes it
// at once. An existing file keeps its content: it is emptied only by the
// command that writes it, once everything before that has succeeded.
bool OpensForWriting(const std::string& path);

// Creates or empties the file and writes these bytes as they are. False
// when it cannot be created or not all of it reaches the disk.
bool WriteWhole(const std::string& path, const std::string& bytes);

// True when both names lead to one existing file, whatever the spelling
// (relative and full path, "..", symbolic or hard links). False when either
// name does not lead to a file.
bool IsSameFile(const std::string& first, const std::string& second);

// True when both names lead to the same place: one existing file under any
// spelling (as IsSameFile), or, for a file not there yet, the same name in
// the same directory (Windows: letter case aside).
bool IsSameLocation(const std::string& first, const std::string& second);

// True when the file itself is marked as a program: POSIX, an execute bit;
// Windows, an extension listed in PATHEXT.
bool IsMarkedExecutable(const std::string& path);

// The full path of a file as an open file object reports it: a relative path
// is taken against the current directory, and "." and ".." components and
// doubled separators are resolved by name (links are not followed). When the
// current directory cannot be read, a relative path stays as given.
std::string FullPath(const std::string& path);

// True when the name leads to a regular file (links followed): not a
// directory, a FIFO or a device.
bool IsRegularFile(const std::string& path);

// Makes the folder that holds the file the process's current directory, as
// a file chosen in a file dialog does. False when that cannot be done; the
// current directory then stays.
bool EnterFolderOf(const std::string& path);

}  // namespace FileAccess
