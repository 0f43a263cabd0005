#include "HexScan.h"

#include <cstring>


namespace HexScan {

#define TRELK_HEX_ROW_INVALID -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
// Indexed by byte: 0-9, A-F and a-f give their value, every other byte -1.
const signed char kDigitTable[256] = {
    TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, -1, -1, -1, -1,
    -1, 10, 11, 12, 13, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    TRELK_HEX_ROW_INVALID,
    -1, 10, 11, 12, 13, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    TRELK_HEX_ROW_INVALID,
    TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID,
    TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID, TRELK_HEX_ROW_INVALID,
};
#undef TRELK_HEX_ROW_INVALID

#if defined(__SSE2__)
const signed char kRunMask[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
#endif

namespace {

bool isScanSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool scanField(std::string_view text, std::size_t& pos, int width, std::uint32_t& value)
{
    while (pos < text.size() && isScanSpace(text[pos]))
        ++pos;
    std::size_t end = pos + static_cast<std::size_t>(width);
    if (end > text.size())
        end = text.size();
    bool negative = false;
    if (pos < end && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::uint32_t result = 0;
    bool anyDigit = false;
    // "0x" may lead the digits; the 0 alone already counts as a number.
    if (pos + 1 < end && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        pos += 2;
        anyDigit = true;
    }
    while (pos < end) {
        int digit = digitValue(text[pos]);
        if (digit < 0)
            break;
        result = result << 4 | static_cast<std::uint32_t>(digit);
        anyDigit = true;
        ++pos;
    }
    if (!anyDigit)
        return false;
    value = negative ? 0u - result : result;
    return true;
}

bool readDigitsNearEnd(const char* chars, std::size_t count, std::uint64_t& value)
{
    std::uint64_t result = 0;
    for (; count >= 8; count -= 8, chars += 8) {
        std::uint64_t values;
        if (!decodeFourPairs(loadEight(chars), values))
            return false;
        result = result << 32 | fourPairsValue(values);
    }
    int any = 0;  // negative once a character is no digit
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = digitValue(chars[i]);
        any |= digit;
        result = result << 4 | static_cast<std::uint64_t>(digit & 0xF);
    }
    if (any < 0)
        return false;
    value = result;
    return true;
}


namespace {

// decodePairs four pairs and then one pair at a time: for fewer than eight
// pairs, or with no vector instructions. Out of line, so that the usual
// record's vector code keeps its registers to itself.
[[gnu::noinline]] bool decodeFewPairs(const char* pairs, std::size_t count, std::uint8_t* bytes, std::uint8_t& sum)
{
    unsigned total = 0;
    std::size_t i = 0;
    for (std::uint64_t values; count - i >= 4 && decodeFourPairs(loadEight(pairs + 2 * i), values); i += 4) {
        storeFourPairs(values, bytes + i);
        total += bytes[i] + bytes[i + 1] + bytes[i + 2] + bytes[i + 3];
    }
    for (; i < count; ++i) {
        const int high = digitValue(pairs[2 * i]);
        const int low = digitValue(pairs[2 * i + 1]);
        if ((high | low) < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
        total += bytes[i];
    }
    sum = static_cast<std::uint8_t>(total);
    return true;
}

}  // namespace

bool decodePairs(const char* pairs, std::size_t count, std::uint8_t* bytes, std::uint8_t& sum)
{
#if defined(__SSE2__)
    if (count >= 8) {
        // Digit values added up per byte: the even bytes gather high digits,
        // the odd ones low digits. Only the sum modulo 256 counts, so they
        // may wrap.
        __m128i added = _mm_setzero_si128();
        __m128i digits;
        std::size_t at = 0;
        for (; count - at >= 8; at += 8) {
            if (!decodeDigits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * at)), digits))
                return false;
            added = _mm_add_epi8(added, digits);
            const __m128i lanes = pairLanes(digits);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + at), _mm_packus_epi16(lanes, lanes));
        }
        if (at != count) {
            // The last eight pairs, over some decoded already: they come out
            // the same again, and are not added twice.
            if (!decodeDigits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * count - 16)), digits))
                return false;
            const __m128i addedAlready =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRunMask + 16 - 2 * (at + 8 - count)));
            added = _mm_add_epi8(added, _mm_andnot_si128(addedAlready, digits));
            const __m128i lanes = pairLanes(digits);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + count - 8), _mm_packus_epi16(lanes, lanes));
        }
        const __m128i zero = _mm_setzero_si128();
        const __m128i highs = _mm_sad_epu8(_mm_and_si128(added, _mm_set1_epi16(0xFF)), zero);
        const __m128i lows = _mm_sad_epu8(_mm_srli_epi16(added, 8), zero);
        const auto halves = [](__m128i x) {
            return static_cast<unsigned>(_mm_cvtsi128_si32(x) + _mm_cvtsi128_si32(_mm_srli_si128(x, 8)));
        };
        sum = static_cast<std::uint8_t>(16 * halves(highs) + halves(lows));
        return true;
    }
#endif
    return decodeFewPairs(pairs, count, bytes, sum);
}

}  // namespace HexScan
