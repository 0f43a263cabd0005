/*
 * Checks HexPattern's scan against std::sscanf using the same pattern. For each record pattern and
 * line, the number of fields stored and the values in up to two targets must match. The lines
 * cover truncated records, the wrong type digit, non-hex characters, blanks, signs, 0x prefixes,
 * mixed case, bytes above 0x7F, and lines long enough to be read sixteen characters at a time.
 */
#include "HexPattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>

namespace {

struct PatternCase {
    const char* pattern;
    const char* line;
};

void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << c.pattern << " on \"" << c.line << '"';
}

class RecordPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(RecordPattern, StoresWhatSscanfStores)
{
    const PatternCase& c = GetParam();
    // Both sides start at 111 and 222, so a field neither scan stores keeps that value on both
    // sides.
    unsigned expected[2] = {111, 222};
    // Fields written "%*" are read but not stored, so only the unstarred fields fill `expected`,
    // in order.
    int expectedCount = std::sscanf(c.line, c.pattern, &expected[0], &expected[1]);
    if (expectedCount < 0)
        expectedCount = 0;  // EOF before the first conversion stores nothing either

    std::uint32_t got[2] = {111, 222};
    std::uint32_t* targets[2] = {&got[0], &got[1]};
    // scan stores through uint32_t pointers and returns how many fields it stored, which must
    // equal sscanf's count.
    EXPECT_EQ(HexPattern(c.pattern).scan(c.line, targets), expectedCount) << c.line;
    EXPECT_EQ(got[0], expected[0]) << c.line;
    EXPECT_EQ(got[1], expected[1]) << c.line;
}

// For example, "S1071" under "S1%*2x%4x" skips "07" and lets %4x take the lone "1", so one field
// holding 1 is stored. "S2071005" fails on the literal '2' and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordPattern,
    ::testing::Values(PatternCase{"S1%*2x%4x", "S107100541424344D9"}, PatternCase{"S1%*2x%4x", "S1071"},
                      PatternCase{"S1%*2x%4x", "S1"}, PatternCase{"S1%*2x%4x", "S2071005"},
                      PatternCase{"S1%*2x%4x", "S10GABCD"}, PatternCase{"S1%*2x%4x", "S10 10 5"},
                      PatternCase{"S2%*2x%6x", "S2081234567801"}, PatternCase{"S3%*2x%8x", "S30BFFFFFFF8AA"},
                      PatternCase{"S9%*2x%4x", "S903zzzz"}, PatternCase{":%*2x%4x", ":0410050041424344DD"},
                      PatternCase{":%*2x%*4x%*2x%4x%4x", ":0400000312345678E5"},
                      PatternCase{":%*2x%*4x%*2x%4x%4x", ":04000003123"},
                      PatternCase{":%*2x%*4x%*2x%4x", ":020000040800F2"},
                      PatternCase{"S3%*2x%8x", "S3250800abCD41"}, PatternCase{"S3%*2x%8x", "S32508000G0041"},
                      PatternCase{"S3%*2x%8x", "S325-8000000"}, PatternCase{"S3%*2x%8x", "S325 8000000"},
                      PatternCase{"S3%*2x%8x", "S3250x123456"}, PatternCase{"S3%*2x%8x", "S3250800"},
                      PatternCase{"S3%*2x%8x", "S3\xB0" "250800000041"}, PatternCase{":%*2x%4x", ":1a10e5"},
                      // Long enough to be read sixteen characters at a time.
                      PatternCase{"S3%*2x%8x", "S3250800abCD41424344454647484950"},
                      PatternCase{"S3%*2x%8x", "S32508000G0041424344454647484950"},
                      PatternCase{"S3%*2x%8x", "S325 8000000041424344454647484950"},
                      PatternCase{"S3%*2x%8x", "S3-50800000041424344454647484950"},
                      PatternCase{"S1%*2x%4x", "S1131005\xC1" "42434445464748494A4B4C4D4E4F"},
                      PatternCase{":%*2x%4x", ":10FfE0004142434445464748494A4B4C4D4E4F50"},
                      PatternCase{":%*2x%*4x%*2x%4x%4x", ":0400000312345678E5000000000000"},
                      PatternCase{":%*2x%*4x%*2x%4x%4x", ":04000003123x5678E5000000000000"}));

}  // namespace
