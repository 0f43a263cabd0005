#pragma once

#include <string>

// A path split at its last separator into the folder that holds the file
// and the file's own name. The separators are the platform's: "/" on
// POSIX; on Windows "\" and "/", and the ":" of a drive ("C:name").
// Windows paths are code page 932 bytes (or UTF-16): a trail byte 0x5C,
// as in "ソ", is part of its character, never a separator. Each platform
// folder implements this header.

// The separator the front end puts between a folder and a name: "/" on
// POSIX, "\" on Windows.
extern const char kPathSeparator[];

// The folder, its root kept whole ("/", "C:\", "C:"): the folder of "/f" is
// "/". Empty when the path has no separator.
std::string FolderOf(const std::string& path);

// The name after the last separator: the whole path when there is none,
// empty when the path ends in one.
std::string LastComponent(const std::string& path);

#ifdef _WIN32
std::wstring FolderOf(const std::wstring& path);
std::wstring LastComponent(const std::wstring& path);

// The full path as the system makes it of a relative one (against the
// current directory, "." and ".." resolved by name); the path as given
// when the system cannot.
std::wstring FullPath(const std::wstring& path);
#endif
