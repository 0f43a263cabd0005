#pragma once

#include <string>

// The system's side of ReplacingFile: the few steps whose calls differ per
// platform. The new content is written to the temporary file through CFile
// (made exclusively, synced to disk); these look at the old file, keep what
// it had, and put the new one in its place. Each platform folder
// implements this header.
namespace ReplacementSteps {

enum class Found {
    Missing,      // nothing there yet: the new file is simply put there
    RegularFile,  // a file that takes writing: it is replaced
    Refused,      // a directory, a device, no write access: not written
};

struct OldFile {
    Found found = Found::Refused;
    // The file that is replaced: POSIX follows the links of the path to the
    // file at their end, so the links stay; Windows replaces the path
    // itself (a shortcut is a file of its own, not a link that opening
    // follows).
    std::string target;
    // What the new file keeps of the old one: POSIX the permission bits,
    // Windows the attributes.
    unsigned long kept = 0;
};

// Asks the file itself whether it takes writing, without emptying it.
OldFile Probe(const std::string& path);

// Gives the new file, just made and still empty, what must hold while it
// is written: POSIX the old file's permissions, so that a private file
// never has a readable copy beside it. Best effort.
void Protect(const std::string& temporary, const OldFile& old);

// Puts the written, closed temporary file in the old one's place, keeping
// what the old file had (Windows: its attributes, security and creation
// time), and makes the new name last through a power cut where the system
// lets it. False when the temporary file is not in place.
bool PutInPlace(const std::string& temporary, const OldFile& old);

// Removes the file; false when it cannot (or there is none).
bool Remove(const std::string& path);

}  // namespace ReplacementSteps
