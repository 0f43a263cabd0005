#include "DataPlacement.h"
#include "DumpWriter.h"
#include "OutputChannel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Address and the sixteen values only: each line shows its bytes as the
// record's own digits, upper case.
const char kFormat[] = "%08X:%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X\n";
constexpr std::int32_t kFiller = 0xEE;

std::string hexText(std::size_t bytes, unsigned seed)
{
    std::string text;
    char pair[3];
    for (std::size_t i = 0; i < bytes; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>((i * 7 + seed) & 0xFF));
        text += pair;
    }
    return text;
}

// The dump of one record on its own, worked out by hand: the blocks it
// touches in the order it touches them, cells it does not set showing the
// filler value.
std::string dumpOf(std::uint32_t address, const std::string& hex)
{
    std::vector<std::uint32_t> starts;
    std::vector<std::string> cells;  // 32 digits per block
    char filler[3];
    std::snprintf(filler, sizeof filler, "%02X", static_cast<unsigned>(kFiller));
    for (std::size_t i = 0; 2 * i < hex.size(); ++i, ++address) {
        if (starts.empty() || starts.back() != (address & ~0xFu)) {
            starts.push_back(address & ~0xFu);
            std::string blank;
            for (int j = 0; j < 16; ++j)
                blank += filler;
            cells.push_back(blank);
        }
        cells.back().replace(2 * (address & 0xF), 2, hex, 2 * i, 2);
    }
    std::string dump;
    char start[16];
    for (std::size_t b = 0; b < starts.size(); ++b) {
        std::snprintf(start, sizeof start, "%08X:", static_cast<unsigned>(starts[b]));
        dump += start + cells[b] + "\r\n";
    }
    return dump;
}

// Places one record whose line is cut at `cuts` (positions in the line, in
// order): as the line reader hands it out, each part after the first begins
// with the characters that the call before did not use.
std::string placeInParts(std::uint32_t address, const std::string& line, std::size_t dataStart,
                         const std::vector<std::size_t>& cuts)
{
    std::string captured;
    {
        OutputChannel out(captured);
        DumpWriter writer(kFormat, kFiller, out);
        DataPlacement placement(kFiller, "gap\n", writer);
        placement.recordAddress() = address;
        std::size_t end = cuts.empty() ? line.size() : cuts[0];
        std::size_t used = placement.placeRecord(std::string_view(line).substr(0, end), dataStart);
        for (std::size_t c = 1; c <= cuts.size(); ++c) {
            end = c < cuts.size() ? cuts[c] : line.size();
            used += placement.placeMore(std::string_view(line).substr(used, end - used));
        }
        placement.writePendingLine();
    }
    return captured;
}

struct PartsCase {
    const char* name;
    std::uint32_t address;
    std::string hex;  // the data
    std::string checksumEtc;  // what follows the data: never data itself
    std::vector<std::size_t> cuts;  // from the data start on
};

constexpr std::size_t kFirstPart = 64 * 1024;
constexpr std::size_t kS3DataStart = 12;  // "S3cc" and eight address digits

const PartsCase kPartsCases[] = {
    {"CutsInsidePairs", 0x1000, hexText(32, 1), "5A", {5, 33, 63}},
    {"CutInsideTheChecksum", 0x1000, hexText(20, 2), "5A", {41}},
    {"CutBeforeTheChecksum", 0x1000, hexText(20, 3), "5A", {40}},
    {"CutRightAtTheDataStart", 0x1004, hexText(20, 4), "5A", {0, 1}},
    {"OddTailIsNoPair", 0x1000, hexText(19, 5), "A5A", {7, 39}},
    {"WrapsPastTheLastAddress", 0xFFFFFFF8, hexText(16, 6), "5A", {17}},
    // The first 64 KiB of the line, then the rest as the reader gives it.
    {"DataCrossTheFirst64KiB", 0x08000000, hexText(40000, 7), "5A", {kFirstPart - kS3DataStart, 70001}},
    // Data that end with the first 64 KiB: their last pair waits for the
    // rest, the checksum.
    {"DataEndWithTheFirst64KiB", 0x08000000, hexText((kFirstPart - kS3DataStart) / 2, 8), "5A",
     {kFirstPart - kS3DataStart}},
    {"ChecksumEndsTheFirst64KiB", 0x08000000, hexText((kFirstPart - kS3DataStart) / 2 - 1, 8), "5A",
     {kFirstPart - kS3DataStart}},
};

class PlacementInParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PlacementInParts, WritesTheRecordsBytesWhereverTheLineIsCut)
{
    const PartsCase& c = GetParam();
    const std::string line = "S3FF00000000" + c.hex + c.checksumEtc;
    std::vector<std::size_t> cuts;
    for (std::size_t cut : c.cuts)
        cuts.push_back(kS3DataStart + cut);
    EXPECT_EQ(placeInParts(c.address, line, kS3DataStart, cuts), dumpOf(c.address, c.hex));
}

INSTANTIATE_TEST_SUITE_P(Records, PlacementInParts, ::testing::ValuesIn(kPartsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Any single cut, and any pair of cuts, of a short line: the same bytes.
// An odd number of characters after the data leaves the last three unused.
TEST(PlacementInParts, AnyCutsGiveTheWholeLinesBytes)
{
    const std::string hex = hexText(21, 9);
    const std::string expected = dumpOf(0x2007, hex);
    for (const char* tail : {"5A", "A5A"}) {
        const std::string line = "S3FF00000000" + hex + tail;
        ASSERT_EQ(placeInParts(0x2007, line, kS3DataStart, {}), expected) << tail;
        for (std::size_t first = kS3DataStart; first <= line.size(); ++first) {
            ASSERT_EQ(placeInParts(0x2007, line, kS3DataStart, {first}), expected) << tail << " cut at " << first;
            for (std::size_t second = first; second <= line.size(); ++second)
                ASSERT_EQ(placeInParts(0x2007, line, kS3DataStart, {first, second}), expected)
                    << tail << " cuts at " << first << " and " << second;
        }
    }
}

// A format that the line plan does not take (values in decimal): whole
// blocks and partial ones alike go through the general format engine.
TEST(Placement, WholeBlocksInAnyFormat)
{
    std::string format = "%08X:";
    for (int i = 0; i < 16; ++i)
        format += " %d";
    format += "\n";
    const std::string hex = hexText(40, 3);  // two whole blocks and half of one
    std::string captured;
    {
        OutputChannel out(captured);
        DumpWriter writer(format, kFiller, out);
        DataPlacement placement(kFiller, "gap\n", writer);
        placement.recordAddress() = 0x1000;
        placement.placeRecord("S3FF00000000" + hex + "5A", kS3DataStart);
        placement.writePendingLine();
    }
    std::string expected;
    char text[16];
    for (std::uint32_t block = 0; block < 3; ++block) {
        std::snprintf(text, sizeof text, "%08X:", 0x1000 + 16 * block);
        expected += text;
        for (std::size_t i = 16 * block; i < 16 * block + 16; ++i) {
            const int value = i < 40 ? static_cast<int>((i * 7 + 3) & 0xFF) : kFiller;
            std::snprintf(text, sizeof text, " %d", value);
            expected += text;
        }
        expected += "\r\n";
    }
    EXPECT_EQ(captured, expected);
}

}  // namespace
