#include "RecordCheck.h"

#include "HexScan.h"

#include <cstdint>

namespace {

// The byte of the pair at `pos`; false when it is not two hexadecimal digits.
bool pairAt(std::string_view line, std::size_t pos, unsigned& value)
{
    const int high = HexScan::digitValue(line[pos]);
    const int low = HexScan::digitValue(line[pos + 1]);
    if ((high | low) < 0)
        return false;
    value = static_cast<unsigned>(high << 4 | low);
    return true;
}

// All pairs of `line` from character `first` on, into `pairs`; false when
// any is not two hexadecimal digits. Their byte sum in `sum`.
bool decodeAll(std::string_view line, std::size_t first, RecordCheck::SoundPairs& pairs, std::uint8_t& sum)
{
    const std::size_t count = (line.size() - first) / 2;
    pairs.first = first;
    return HexScan::decodePairs(line.data() + first, count, pairs.bytes, sum);
}

// Bytes that each S-record type holds before its data: the address, or the
// record count of S5 and S6. S4 has no layout of its own.
constexpr unsigned kSFieldBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

// Data bytes of the Intel HEX types 01 to 05.
constexpr unsigned kIntelDataBytes[6] = {0, 0, 2, 4, 2, 4};
constexpr unsigned kIntelLastType = 5;

// "S", the type digit and the count.
constexpr std::size_t kSCountEnd = 4;
// ":", the count, the offset, the type and the checksum.
constexpr std::size_t kIntelFrame = 11;

}  // namespace

namespace RecordCheck {

bool sRecordDamaged(std::string_view line, bool complete, SoundPairs& pairs)
{
    if (!complete || line.size() < kSCountEnd || line.size() % 2 != 0)
        return true;
    const char type = line[1];
    unsigned count;
    if (type < '0' || type > '9' || !pairAt(line, 2, count))
        return true;
    const std::size_t pairsAfterCount = (line.size() - kSCountEnd) / 2;
    // The fields of the type and the checksum must fit in the count.
    if (count != pairsAfterCount || count < kSFieldBytes[type - '0'] + 1)
        return true;
    // With the checksum added in, a sound record's bytes sum to FF.
    std::uint8_t sum;
    return !decodeAll(line, 2, pairs, sum) || sum != 0xFF;
}

bool intelHexDamaged(std::string_view line, bool complete, SoundPairs& pairs)
{
    if (!complete || line.size() < kIntelFrame || line.size() % 2 != 1)
        return true;
    unsigned count;
    unsigned type;
    if (!pairAt(line, 1, count) || !pairAt(line, 7, type))
        return true;
    if (count != (line.size() - kIntelFrame) / 2 || type > kIntelLastType
        || (type > 0 && count != kIntelDataBytes[type]))
        return true;
    // With the checksum added in, a sound record's bytes sum to 0.
    std::uint8_t sum;
    return !decodeAll(line, 1, pairs, sum) || sum != 0;
}

}  // namespace RecordCheck
