/*
 * Applies each name=value line of a parameter file to DumpParameters, and returns false only when
 * the file cannot be opened.
 */
#include "ParameterFile.h"

#include "DumpParameters.h"
#include "LineReader.h"
#include "SystemFile.h"

namespace ParameterFile {

static_assert(LineReader::kFirstPartSize > kMaxLine, "a line too long shows in its first part already");

bool read(const std::string& path, DumpParameters& parameters)
{
    int fd = SystemFile::openForReading(path.c_str());
    if (fd < 0)
        return false;
    LineReader reader(fd);
    std::string_view line;
    // Reading ends at the first line longer than kMaxLine. The name is everything before the first
    // '=', so "a=b=c" applies "b=c" to a.
    while (reader.nextLine(line) && line.size() <= kMaxLine) {
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        parameters.apply(line.substr(0, equals), line.substr(equals + 1));
    }
    SystemFile::close(fd);
    return true;
}

}  // namespace ParameterFile
