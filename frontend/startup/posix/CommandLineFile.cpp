#include "startup/CommandLineFile.h"

#include <fstream>
#include <iterator>

// The toolkit hands its arguments over as text, which cannot hold a name
// that is not UTF-8; the kernel keeps them as the bytes they were.
std::string CommandLineFile()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string::size_type programEnd = all.find('\0');
    if (programEnd == std::string::npos || programEnd + 1 >= all.size())
        return std::string();
    const std::string::size_type start = programEnd + 1;
    const std::string::size_type end = all.find('\0', start);
    return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
