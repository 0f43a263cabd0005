#include "HexScan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct FieldCase {
    const char* text;
    int width;
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" width " << c.width;
}

class HexField : public ::testing::TestWithParam<FieldCase> {};

// Value, success and the characters taken must all agree with sscanf.
TEST_P(HexField, ScansAsSscanf)
{
    const FieldCase& c = GetParam();
    const std::string format = "%" + std::to_string(c.width) + "x%n";
    unsigned expectedValue = 0xDEADBEEF;
    int expectedUsed = -1;
    int matched = std::sscanf(c.text, format.c_str(), &expectedValue, &expectedUsed);

    std::uint32_t value = 0xDEADBEEF;
    std::size_t pos = 0;
    bool ok = HexScan::scanField(c.text, pos, c.width, value);
    EXPECT_EQ(ok, matched == 1) << '"' << c.text << '"';
    EXPECT_EQ(value, expectedValue) << '"' << c.text << '"';
    if (ok) {
        EXPECT_EQ(pos, static_cast<std::size_t>(expectedUsed)) << '"' << c.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HexField,
    ::testing::Values(FieldCase{"41", 2}, FieldCase{"4", 2}, FieldCase{"a5", 2}, FieldCase{"Ff", 2},
                      FieldCase{"123", 2}, FieldCase{" 41", 2}, FieldCase{"\t\r\n 7", 2}, FieldCase{"-1", 2},
                      FieldCase{"+F", 2}, FieldCase{"-", 2}, FieldCase{"zz", 2}, FieldCase{"", 2},
                      FieldCase{"  ", 2}, FieldCase{"1G", 2}, FieldCase{"0x", 2}, FieldCase{"0x1", 4},
                      FieldCase{"0X1F", 4}, FieldCase{"0xG", 4}, FieldCase{"-0x1", 4}, FieldCase{"1005AB", 4},
                      FieldCase{"FFFFFFFF9", 8}, FieldCase{"-FFFFFFF", 8}, FieldCase{"-7", 8},
                      FieldCase{"12345678", 6}, FieldCase{"--1", 4}, FieldCase{"+-1", 4}));

TEST(HexScan, PairRuleTakesTwoCharactersOnly)
{
    struct {
        const char* text;
        bool ok;
        std::int32_t cell;
    } cases[] = {{"41", true, 0x41}, {"fF", true, 0xFF}, {" 4", true, 4}, {"-1", true, -1},
                 {"G1", false, 7}, {"  ", false, 7}, {"4G", true, 4}};
    for (const auto& c : cases) {
        std::string line = std::string("xx") + c.text + "999";  // later digits must not be taken
        std::int32_t cell = 7;
        EXPECT_EQ(HexScan::scanPair(line, 2, cell), c.ok) << c.text;
        EXPECT_EQ(cell, c.cell) << c.text;
    }
}

// Runs of pairs are decoded many characters at a time; whatever stands in
// them, each cell must get what the pair rule gives its two characters.
TEST(HexScan, RunsOfPairsStoreWhatEachPairStores)
{
    const std::string digits = "0123456789ABCDEFabcdef98765432100123456789ABCDEFabcdef9876543210";
    const char odd[] = {'G', 'g', ' ', '-', '+', 'x', '/', ':', '@', '`', '\x80', '\xFF', '\0'};
    for (std::size_t count : {1, 3, 4, 7, 8, 9, 15, 16, 17, 32}) {
        for (char c : odd) {
            for (std::size_t at = 0; at <= 2 * count; ++at) {  // 2 * count: nothing odd
                std::string text = digits.substr(0, 2 * count);
                if (at < text.size())
                    text[at] = c;
                std::vector<std::int32_t> expected(count, 7);
                for (std::size_t i = 0; i < count; ++i) {
                    unsigned value;
                    if (std::sscanf(text.substr(2 * i, 2).c_str(), "%2x", &value) == 1)
                        expected[i] = static_cast<std::int32_t>(value);
                }
                std::vector<std::int32_t> cells(count, 7);
                HexScan::scanPairs(text.data(), count, cells.data());
                EXPECT_EQ(cells, expected) << count << " pairs, " << static_cast<int>(c) << " at " << at;
            }
        }
    }
}

// The direct read of a record's fields: taken only when every character is
// a digit, and then the value sscanf reads; the rest goes to the full scan.
// The run is read alone and with characters after it (long lines are read
// many characters at a time), which must not count.
TEST(HexScan, DigitRunsReadDirectlyOnlyWhenAllAreDigits)
{
    const std::string digits = "9aF0c3E71B5d0A8f";
    const char odd[] = {'G', ' ', '-', '+', 'x', '/', ':', '@', '`', '\x80', '\0'};
    for (const std::string after : {"", "zz zz zz zz zz zz zz zz", "0123456789abcdef"}) {
        for (std::size_t count : {1, 2, 4, 6, 7, 8, 10, 16}) {
            for (char c : odd) {
                for (std::size_t at = 0; at <= count; ++at) {  // count: nothing odd
                    std::string field = digits.substr(0, count);
                    if (at < count)
                        field[at] = c;
                    const std::string text = "S3" + field + after;
                    std::uint64_t value = 7;
                    const bool read = HexScan::readDigits(text, 2, count, value);
                    EXPECT_EQ(read, at == count) << text;
                    if (!read) {
                        EXPECT_EQ(value, 7u) << text;
                        continue;
                    }
                    unsigned long long expected = 0;
                    const std::string format = "%" + std::to_string(count) + "llx";
                    ASSERT_EQ(std::sscanf(field.c_str(), format.c_str(), &expected), 1);
                    EXPECT_EQ(value, expected) << text;
                }
            }
        }
    }
}

// A block's 32 digits decoded at once: only when every one is a digit of
// either case, and then the bytes that the pair rule stores; anything else
// is left to the pair rule.
TEST(HexScan, SixteenPairsDecodeOnlyWhenAllAreDigits)
{
    const std::string digits = "9aF0c3E71B5d0A8f00FFfe7C4b2D6e1a";
    const char odd[] = {'G', ' ', '-', '+', 'x', '/', ':', '@', '`', 'g', '\x80', '\xC1', '\0'};
    for (char c : odd) {
        for (std::size_t at = 0; at <= digits.size(); ++at) {  // size: nothing odd
            std::string text = digits;
            if (at < text.size())
                text[at] = c;
            std::uint8_t bytes[16];
            const bool decoded = HexScan::decodeSixteenPairs(text.data(), bytes);
            ASSERT_EQ(decoded, at == text.size()) << "odd character " << int(c) << " at " << at;
            if (!decoded)
                continue;
            std::int32_t cells[16];
            HexScan::scanPairs(text.data(), 16, cells);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(bytes[i], cells[i]) << "pair " << i;
        }
    }
}

// A record's pairs are decoded and summed many characters at a time, the
// last ones over those before them: every pair must come out and count once
// in the sum, nothing past the last may be written, and any character that
// is not a digit, wherever it stands, must fail the decoding.
TEST(HexScan, PairsDecodeAndSumEveryPairOrFail)
{
    std::string digits;
    for (int i = 0; i < 300; ++i)
        digits += "0123456789ABCDEFabcdefFfF"[i % 25];
    const char odd[] = {'G', 'g', ' ', '-', '+', 'x', '/', ':', '@', '`', '\x80', '\xFF', '\0'};
    for (std::size_t count : {0, 1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 24, 31, 33, 37, 150}) {
        std::vector<std::uint8_t> expected;
        unsigned expectedSum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            expected.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(2 * i, 2), nullptr, 16)));
            expectedSum += expected.back();
        }
        for (char c : odd) {
            for (std::size_t at = 0; at <= 2 * count; ++at) {  // 2 * count: nothing odd
                std::string text = digits.substr(0, 2 * count) + "zz";  // after the pairs: not read
                if (at < 2 * count)
                    text[at] = c;
                std::vector<std::uint8_t> bytes(count + 16, 0x5A);
                std::uint8_t sum = 7;
                const bool decoded = HexScan::decodePairs(text.data(), count, bytes.data(), sum);
                EXPECT_EQ(decoded, at == 2 * count) << count << " pairs, " << static_cast<int>(c) << " at " << at;
                if (decoded) {
                    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + count), expected)
                        << count << " pairs";
                    EXPECT_EQ(sum, expectedSum & 0xFF) << count << " pairs";
                }
                EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + count, bytes.end()),
                          std::vector<std::uint8_t>(16, 0x5A))
                    << count << " pairs: written past the last";
            }
        }
    }
}

}  // namespace
