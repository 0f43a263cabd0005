#include "DamagedLines.h"

#include <string>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes that the pairs of `digits` spell; false when a character is no
// hexadecimal digit or the last pair is cut.
bool bytesOf(std::string_view digits, std::vector<unsigned>& bytes)
{
    if (digits.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexValue(digits[i]);
        const int low = hexValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned>(high * 16 + low));
    }
    return true;
}

unsigned sumBeforeChecksum(const std::vector<unsigned>& bytes)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        sum += bytes[i];
    return sum;
}

bool sRecordDamaged(std::string_view line)
{
    // Address bytes of S0 to S9 (S5 and S6: the record count; S4: none).
    static const unsigned kFieldBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
    if (line.size() < 2 || line[1] < '0' || line[1] > '9')
        return true;
    std::vector<unsigned> bytes;  // count, address, data, checksum
    if (!bytesOf(line.substr(2), bytes) || bytes.empty())
        return true;
    const unsigned count = bytes[0];
    if (count != bytes.size() - 1 || count < kFieldBytes[line[1] - '0'] + 1)
        return true;
    return (~sumBeforeChecksum(bytes) & 0xFF) != bytes.back();
}

bool intelHexDamaged(std::string_view line)
{
    // Data bytes of the types 01 to 05.
    static const unsigned kDataBytes[6] = {0, 0, 2, 4, 2, 4};
    std::vector<unsigned> bytes;  // count, offset (2), type, data, checksum
    if (!bytesOf(line.substr(1), bytes) || bytes.size() < 5)
        return true;
    const unsigned count = bytes[0];
    const unsigned type = bytes[3];
    if (count != bytes.size() - 5 || type > 5 || (type > 0 && count != kDataBytes[type]))
        return true;
    return ((0x100 - sumBeforeChecksum(bytes)) & 0xFF) != bytes.back();
}

}  // namespace

std::vector<std::uint32_t> damagedLines(std::string_view input)
{
    input = input.substr(0, input.find('\x1A'));
    std::vector<std::uint32_t> damaged;
    if (input.empty() || (input[0] != 'S' && input[0] != ':'))
        return damaged;
    const char kind = input[0];
    std::uint32_t number = 0;
    while (!input.empty()) {
        const std::size_t lf = input.find('\n');
        std::string_view line = input.substr(0, lf);
        if (lf == std::string_view::npos) {
            input = {};  // a last line without LF keeps a CR at its end
        } else {
            input.remove_prefix(lf + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
        }
        ++number;
        if (line.empty() || line[0] != kind)
            break;
        if (kind == 'S' ? sRecordDamaged(line) : intelHexDamaged(line))
            damaged.push_back(number);
    }
    return damaged;
}
