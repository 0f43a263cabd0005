#pragma once

#include <string>

struct DumpValues;

// The parameter file that hands the ten dump settings to the converter
// ("<start-up directory>/<user>.prm"): one KEY=VALUE line each, always all
// ten in the same order, the values exactly as the dialog holds them. Lines
// end in CR LF, the text-mode line end of the converter's home platform,
// which the converter's reader accepts as well.
namespace ParameterFile {

// The longest line the converter reads, line end not counted. A longer
// line would end its reading of the file there, silently: every setting
// from that line on would fall back to the converter's defaults.
constexpr std::size_t kMaxLineBytes = 511;

// The whole file as bytes.
std::string Text(const DumpValues& values);

// The dialog's name of the first setting whose line would be longer than
// the converter reads (UTF-8, for a message); nothing when all fit.
const char* FirstTooLongField(const DumpValues& values);

// Creates or overwrites the file. False when it cannot be created or not
// all of it reaches the disk.
bool Write(const std::string& path, const DumpValues& values);

}  // namespace ParameterFile
