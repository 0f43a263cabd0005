#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Thin stand-in for the operating system's unbuffered file calls. Everything
// above this layer sees plain bytes: text-mode translation is done by
// LineReader and OutputChannel, identically on every platform.
namespace SystemFile {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

// Opens a file for reading; -1 when it cannot be opened or is a directory.
// On Windows the name is taken as UTF-8, as arguments() gives it.
int openForReading(const char* path);
void close(int fd);

// True for an ordinary file on disk; false for a pipe, a terminal, a device.
bool isFileOnDisk(int fd);

// Reads at most `size` bytes; 0 at end of file or on a read error.
std::size_t readSome(int fd, char* buffer, std::size_t size);

// What one write call did: the bytes it took, or, when it took none, the
// system's error code (errno; GetLastError() on Windows), 0 if it gave none.
struct WriteResult {
    std::size_t written = 0;
    int error = 0;
};

// Writes some of the bytes, at least one unless it fails.
WriteResult writeSome(int fd, const char* data, std::size_t size);

// True for the error of a write into a pipe whose reader has gone away.
bool isClosedPipe(int error);

// The system's words for an error code, in English, on one line.
std::string errorText(int error);

#ifdef _WIN32
// The program's arguments from the wide command line, as UTF-8: a parameter
// file name reaches openForReading whole, whatever the system's ANSI code
// page could spell of it.
std::vector<std::string> arguments(int argc, const wchar_t* const* argv);
#endif

// Puts the standard streams in binary mode where the runtime would translate
// them, and keeps a closed output pipe or a file size limit from killing the
// process: the write reports them instead.
void prepareStandardStreams();

}  // namespace SystemFile
