#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The line numbers of the damaged records of a load file, found the plain
// way, apart from the converter's code: the input split into text-mode
// lines, every record decoded whole, its count and checksum compared with
// what its bytes say. Only the records that the converter reads count: from
// the first line up to one that does not begin like a record of the file's
// kind.
std::vector<std::uint32_t> damagedLines(std::string_view input);
