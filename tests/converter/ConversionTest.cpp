/*
 * Checks the converter's dump end to end: each case feeds record text through a LineReader into
 * runConverter and compares the captured output with a dump written with LF line ends and turned
 * into CR LF. The Conversion suites cover S-record and Intel HEX records, malformed ones included.
 * ReadBoundaries hands the same inputs over in varying read sizes and demands the dump of the
 * input read at once. A last test compares a pipe with a temporary file. uniformLines, repeated
 * and shortRecords build the long inputs and their expected dumps.
 */
#include "ChunkedSource.h"
#include "ConverterEntry.h"
#include "LineReader.h"
#include "OutputChannel.h"
#include "WithCrLf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Runs the converter with only the program name as argument, so no option changes the dump, and
// returns everything written to the output channel.
std::string convert(LineReader& reader)
{
    std::string captured;
    {
        OutputChannel output(captured);
        const char* argv[] = {"trelk_conv"};
        runConverter(1, argv, reader, output);
    }
    return captured;
}

// Reads the whole input from one string; this is the reference against which chunked reads are
// compared.
std::string convert(const std::string& input)
{
    LineReader reader(input);
    return convert(reader);
}

// One dump case: its name becomes the test's name, and both strings use LF so that the expected
// text stays readable.
struct ConversionCase {
    const char* name;
    std::string input;  // LF line ends
    std::string expected;  // LF line ends; checked with CR LF
};

// Lets gtest print a failing parameter as its name instead of the struct's bytes.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, DumpsTheExpectedBytes)
{
    // The converter writes CR LF line ends, so the expected LF text is converted before the
    // comparison.
    EXPECT_EQ(convert(GetParam().input), withCrLf(GetParam().expected));
}

// Block 0x1000 as several cases expect it. kLine1000 has FF filler everywhere but the data bytes,
// which the right column shows as letters. kCountingLine1000 is the block filled by bytes counting
// up from 00. kFillerLine1000 is the block that only a record without data bytes has touched.
const std::string kLine1000 = "00001000 : FFFFFFFF FF414243  44FFFFFF FFFFFFFF : .....ABCD.......\n";
const std::string kCountingLine1000 = "00001000 : 00010203 04050607  08090A0B 0C0D0E0F : ................\n";
const std::string kFillerLine1000 = "00001000 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n";

// The S-record expected dumps show these rules. An empty line comes where a record starts further
// on than the block after the one in which the previous record ended: 1000 to 1020 after a record
// ending in block 1000 gets one, but not after a record ending at 100F, whose next block 1010
// stays empty. An empty line also comes on a step back to a block already written. A header is
// written when read, before the line still being filled. An empty input line ends the conversion
// and drops that line. Addresses past FFFFFFFF go on at zero.
INSTANTIATE_TEST_SUITE_P(
    SRecord, Conversion,
    ::testing::Values(
        ConversionCase{"HeaderDataTermination", "S006000041424333\nS107100541424344D9\nS9030000FC\n",
                       "Header Information : \"ABC\"\n" + kLine1000 + "Starting Execution Address : 00000000\n"},
        ConversionCase{"SameBlockThenCrossing", "S107100541424344D9\nS10B100C30313233343536373C\n",
                       "00001000 : FFFFFFFF FF414243  44FFFFFF 30313233 : .....ABCD...0123\n"
                       "00001010 : 34353637 FFFFFFFF  FFFFFFFF FFFFFFFF : 4567............\n"},
        ConversionCase{"JumpWritesGapText", "S1041000AA00\nS1041020BB00\n",
                       "00001000 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n\n"
                       "00001020 : BBFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"NextBlockHasNoGap", "S104100FAA00\nS1041010BB00\n",
                       "00001000 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFFFFAA : ................\n"
                       "00001010 : BBFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"DistanceCountsFromTheEmptyBlock", "S104100FAA00\nS1041020BB00\nS1041040CC00\n",
                       "00001000 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFFFFAA : ................\n"
                       "00001020 : BBFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n\n"
                       "00001040 : CCFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"EarlierBlockStartsAfresh", "S1041020BB00\nS1041001AA00\n",
                       "00001020 : BBFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n\n"
                       "00001000 : FFAAFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"RecordWithoutDataStillMoves", "S1031005F0\n", kFillerLine1000},
        ConversionCase{"HeaderAndTerminationOnly", "S00600004142430F\nS9031234B6\n",
                       "Header Information : \"ABC\"\nStarting Execution Address : 00001234\n"},
        ConversionCase{"HeaderBeforeThePendingLine", "S107100541424344D9\nS0050000585800\n",
                       "Header Information : \"XX\"\n" + kLine1000},
        ConversionCase{"EmptyLineStopsWithoutPendingLine", "S107100541424344D9\n\nS9030000FC\n", ""},
        ConversionCase{"EmptyLineAfterTerminationLosesNothing", "S107100541424344D9\nS9030000FC\n\n",
                       kLine1000 + "Starting Execution Address : 00000000\n"},
        ConversionCase{"CrLfInput", "S107100541424344D9\r\nS9030000FC\r\n",
                       kLine1000 + "Starting Execution Address : 00000000\n"},
        ConversionCase{"LowerCaseDigits", "S107100541424344d9\nS107100a61626364ff\n",
                       "00001000 : FFFFFFFF FF414243  44FF6162 6364FFFF : .....ABCD.abcd..\n"},
        ConversionCase{"S5IsSkipped", "S5030001FB\nS1041000AA00\n",
                       "00001000 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"OddCharactersLeaveTheLastThreeUnread", "S1041000AABBC\n",
                       "00001000 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        // Mends and choices:
        ConversionCase{"RecordPastFFFFFFFFGoesOnAtZero", "S309FFFFFFFE1122334400\n",
                       "FFFFFFF0 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFF1122 : ...............\"\n"
                       "00000000 : 3344FFFF FFFFFFFF  FFFFFFFF FFFFFFFF : 3D..............\n"},
        ConversionCase{"LongHeaderKeepsEveryByte",
                       "S0" + std::string("0000") + "00" + std::string(140, '4').replace(1, 1, "1") + "00\n",
                       "Header Information : \"" + std::string("A") + std::string(69, 'D') + "\"\n"},
        ConversionCase{"UnreadableAddressContinues", "S1041000AA00\nS104zzzzBB00\n",
                       "00001000 : AABBFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"UnreadableCountLeavesTheAddressUnread", "S1zz1000AA00\n",
                       "00000000 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"UnreadableAddressFirstIsZero", "S104zzzzBB00\n",
                       "00000000 : BBFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"LineShorterThanDataStartIsSkipped", "S1041000AA00\nS10410\nS1041001BB00\n",
                       "00001000 : AABBFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"HeaderOddTailLeavesTheLastThreeUnread", "S00600004142433\nS9030000FC\n",
                       "Header Information : \"AB\"\nStarting Execution Address : 00000000\n"},
        ConversionCase{"HeaderPairNotHexIsBlank", "S0060000GG424333\n", "Header Information : \" BC\"\n"},
        ConversionCase{"ShortHeaderIsSkipped", "S00600\nS9030000FC\n", "Starting Execution Address : 00000000\n"},
        ConversionCase{"UnreadableStartAddressIsZero", "S903zzzz\n", "Starting Execution Address : 00000000\n"},
        ConversionCase{"RecordBelowThePendingAddressKeepsLaterBytes", "S1041008AA00\nS1041004BB00\n",
                       "00001000 : FFFFFFFF BBFFFFFF  AAFFFFFF FFFFFFFF : ................\n"},
        // After a jump the new block starts at its first cell: the cells
        // below the record show the filler, not what the ring holds there
        // from 1 KiB earlier. (The first block comes in two records: a block
        // that one record fills alone is written without the ring.)
        ConversionCase{"JumpFillsTheNewBlockBelowTheRecord",
                       "S10B1000010203040506070800\nS10B1008090A0B0C0D0E0F1000\nS1041408AA00\n",
                       "00001000 : 01020304 05060708  090A0B0C 0D0E0F10 : ................\n\n"
                       "00001400 : FFFFFFFF FFFFFFFF  AAFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"NextBlockFillsBelowTheRecord",
                       "S10B0C10010203040506070800\nS10B0C18090A0B0C0D0E0F1000\nS1041005BB00\nS1041018AA00\n",
                       "00000C10 : 01020304 05060708  090A0B0C 0D0E0F10 : ................\n\n"
                       "00001000 : FFFFFFFF FFBBFFFF  FFFFFFFF FFFFFFFF : ................\n"
                       "00001010 : FFFFFFFF FFFFFFFF  AAFFFFFF FFFFFFFF : ................\n"},
        // A block that one record fills alone, whatever its digits hold.
        ConversionCase{"WholeBlockInLowerCase", "S1131000000102030405060708090a0b0c0d0e0f00\n", kCountingLine1000},
        ConversionCase{"WholeBlockWithABlankInAPair", "S1131000000102030405060708 90A0B0C0D0E0F00\n",
                       kCountingLine1000},
        ConversionCase{"WholeBlockWithASignedPair", "S1131000-10102030405060708090A0B0C0D0E0F00\n",
                       "00001000 : FFFFFFFF010203 04050607  08090A0B 0C0D0E0F : ................\n"},
        ConversionCase{"WholeBlockOverAPendingPart",
                       "S1071008AABBCCDD00\nS1131000000102030405060708090A0B0C0D0E0F00\n", kCountingLine1000},
        ConversionCase{"WholeBlocksPastFFFFFFFFGoOnAtZero",
                       "S325FFFFFFF0000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F00\n"
                       "S30600000020AA00\n",
                       "FFFFFFF0 : 00010203 04050607  08090A0B 0C0D0E0F : ................\n"
                       "00000000 : 10111213 14151617  18191A1B 1C1D1E1F : ................\n"
                       "00000020 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"RecordInsideAWholeBlockWritten",
                       "S1131000000102030405060708090A0B0C0D0E0F00\nS105100CEEEE00\n",
                       kCountingLine1000 + "\n00001000 : FFFFFFFF FFFFFFFF  FFFFFFFF EEEEFFFF : ................\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the Intel HEX cases, an End Record is written when read, before the dump line still being
// filled, while an address record first writes that line. A record past FFFF goes on at 10000, and
// type 10 is read as data.
INSTANTIATE_TEST_SUITE_P(
    IntelHex, Conversion,
    ::testing::Values(
        ConversionCase{"AddressDataEnd", ":020000040800F2\n:0410050041424344DD\n:00000001FF\n",
                       "Extended Linear Address Record : 0800\nEnd Record\n" + kLine1000},
        ConversionCase{"StartSegmentAddress", ":0400000312345678E5\n", "Start Segment Address Record : 1234 5678\n"},
        ConversionCase{"StartLinearAddress", ":0400000508000123CB\n", "Start Linear Address Record : 0800\n"},
        ConversionCase{"ExtendedSegmentKeepsOffsets", ":020000021000EC\n:0110050041A9\n",
                       "Extended Segment Address Record : 1000\n"
                       "00001000 : FFFFFFFF FF41FFFF  FFFFFFFF FFFFFFFF : .....A..........\n"},
        ConversionCase{"AddressRecordSeparatesBlocks", ":0410050041424344DD\n:020000040800F2\n:0410050041424344DD\n",
                       kLine1000 + "Extended Linear Address Record : 0800\n" + kLine1000},
        ConversionCase{"EndRecordInTheMiddle", ":0110000041AE\n:00000001FF\n:0110010042AC\n",
                       "End Record\n00001000 : 4142FFFF FFFFFFFF  FFFFFFFF FFFFFFFF : AB..............\n"},
        ConversionCase{"UnreadableCountLeavesTheOffsetUnread", ":zz100000AA00\n",
                       "00000000 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        ConversionCase{"TypeTenIsData", ":0110001041AE\n",
                       "00001000 : 41FFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : A...............\n"},
        ConversionCase{"AddressRecordsOnly", ":020000040800F2\n:0400000508000123CB\n",
                       "Extended Linear Address Record : 0800\nStart Linear Address Record : 0800\n"},
        ConversionCase{"EmptyLineStops", ":0410050041424344DD\n\n:00000001FF\n", ""},
        ConversionCase{"CrLfInput", ":0410050041424344DD\r\n:00000001FF\r\n", "End Record\n" + kLine1000},
        ConversionCase{"ShortLineSkipped", ":0000\n:0110000041AE\n",
                       "00001000 : 41FFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : A...............\n"},
        ConversionCase{"RecordPastFFFFGoesOnAt10000", ":04FFFE0011223344AA\n",
                       "0000FFF0 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFF1122 : ...............\"\n"
                       "00010000 : 3344FFFF FFFFFFFF  FFFFFFFF FFFFFFFF : 3D..............\n"},
        // Cells below a first record's offset show the filler value, not the
        // bytes another address left in the same ring cells.
        ConversionCase{"FillerBelowFirstRecordAfterAddressRecord",
                       ":08100000010203040506070800\n:08100800090A0B0C0D0E0F1000\n:020000040800F2\n:01140800BB00\n",
                       "00001000 : 01020304 05060708  090A0B0C 0D0E0F10 : ................\n"
                       "Extended Linear Address Record : 0800\n"
                       "00001400 : FFFFFFFF FFFFFFFF  BBFFFFFF FFFFFFFF : ................\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each block is written as soon as it is complete, so a record longer than
// the image ring cannot overwrite bytes whose line is still to come.
TEST(Conversion, RecordLongerThanTheRingKeepsEveryLine)
{
    const int blocks = 70;  // 1120 bytes
    std::string record = "S3FF00000000";
    std::string expected;
    // Block k holds sixteen copies of byte k, so a line written after its ring cells had been
    // reused would show another block's digits.
    for (int k = 0; k < blocks; ++k) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", k);
        for (int i = 0; i < 16; ++i)
            record += pair;
        char line[80];
        // The address k*16 in eight digits, then the sixteen pairs in groups of four, with two
        // spaces after the second group, as the dump lays them out.
        std::snprintf(line, sizeof line, "%08X : %s%s%s%s %s%s%s%s  %s%s%s%s %s%s%s%s : ", k * 16, pair, pair,
                      pair, pair, pair, pair, pair, pair, pair, pair, pair, pair, pair, pair, pair, pair);
        expected += line;
        // The text column shows k itself for 0x21 to 0x7E, a blank for 0x20 and a dot below that;
        // k runs to 69, so blocks 0x21 to 0x45 show characters.
        for (int i = 0; i < 16; ++i)
            expected += k >= 0x21 && k <= 0x7E ? static_cast<char>(k) : (k == 0x20 ? ' ' : '.');
        expected += '\n';
    }
    // The closing 00 is read as the checksum pair and is not dumped.
    EXPECT_EQ(convert(record + "00\n"), withCrLf(expected));
}

// Default dump lines of the blocks that `count` bytes of `value` from
// `address` on touch; the rest of each block is filler.
std::string uniformLines(std::uint32_t address, std::uint32_t count, int value)
{
    std::string lines;
    // Values from 0x20 to 0x7E show as themselves in the text column; anything else shows as a
    // dot.
    const char text = value >= 0x20 && value <= 0x7E ? static_cast<char>(value) : '.';
    // Blocks run from the address rounded down to 16 up to the last one the data touches. For
    // 0x1000 and 35000 bytes the data ends below 0x98B8, which gives 2188 lines; the last holds 8
    // data bytes and 8 filler.
    for (std::uint32_t block = address & ~0xFu; block < address + count; block += 16) {
        char line[80];
        int at = std::snprintf(line, sizeof line, "%08X :", block);
        std::string column;
        for (std::uint32_t a = block; a < block + 16; ++a) {
            // Only cells in [address, address + count) hold value; the others show the FF filler
            // and a dot.
            const bool data = a >= address && a < address + count;
            // A space opens each group of four cells, and two spaces open the third group, so the
            // line matches the converter's layout.
            if (a % 4 == 0)
                at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), a % 16 == 8 ? "  " : " ");
            at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%02X", data ? value : 0xFF);
            column += data ? text : '.';
        }
        lines += std::string(line) + " : " + column + "\n";
    }
    return lines;
}

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Short records, a line each, over `bytes` bytes of input.
std::string shortRecords(std::size_t bytes, const char* lineEnd)
{
    std::string out;
    // Each record holds the 16 bytes 00 to 0F at the next 16-byte address from 0x2000, kept to
    // four digits so that addresses wrap after FFFF. Records are added until at least `bytes`
    // characters are built: with CR LF each is 44 characters, so 1000 bytes take 23 records.
    for (std::uint32_t address = 0x2000; out.size() < bytes; address += 16) {
        char record[48];
        std::snprintf(record, sizeof record, "S113%04X000102030405060708090A0B0C0D0E0F00%s", address & 0xFFFF, lineEnd);
        out += record;
    }
    return out;
}

struct StreamCase {
    const char* name;
    std::string input;
    std::string expected;  // LF line ends; empty: only compared between the ways of reading
};

void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadBoundaries : public ::testing::TestWithParam<StreamCase> {};

// A dump depends only on the input's bytes: not on the sizes in which they
// arrive, wherever a line, a CR LF or a 0x1A falls among the reads.
TEST_P(ReadBoundaries, GiveTheSameDump)
{
    // The dump of the input read at once is the reference. Cases built from many short records
    // leave expected empty and check only that chunked reads agree with it.
    const std::string whole = convert(GetParam().input);
    if (!GetParam().expected.empty()) {
        EXPECT_TRUE(whole == withCrLf(GetParam().expected)) << "the dump read at once differs";
    }
    // Each pattern lists read sizes in which chunkedSource hands over the input; a failure names
    // the pattern's first size.
    for (const std::vector<std::size_t>& pattern : readPatterns()) {
        LineReader reader(chunkedSource(GetParam().input, pattern));
        EXPECT_TRUE(convert(reader) == whole) << "reads of " << pattern[0] << " bytes on";
    }
}

// Records of kBuffer pairs or more are longer than this sum, and inputs of 3 * kBuffer bytes span
// it several times.
const std::size_t kBuffer = LineReader::kFirstPartSize + LineReader::kBlockSize;
// 35000 pairs are 70000 digits, more than 64 KiB on one line; their dump is 2188 lines from
// 0x1000.
const std::string kLongRecord = "S1FF1000" + repeated("41", 35000) + "00\n";
const std::string kLongRecordDump = uniformLines(0x1000, 35000, 0x41);
// A termination record placed after other records, to show that reading goes on past them;
// kStartMessage is the message expected for it.
const std::string kStart = "S9030000FC\n";
const std::string kStartMessage = "Starting Execution Address : 00000000\n";

// With an odd count of digits after the address, the last three are unread: kBuffer pairs followed
// by "000" give kBuffer bytes. A 0x1A ends the input wherever it falls, so nothing after it is
// dumped. CtrlZInALongRecord dumps 34999 of its 35000 pairs, because the last pair before the 0x1A
// is read as the checksum. A header keeps only the first 16 KiB of its text.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadBoundaries,
    ::testing::Values(
        StreamCase{"LongRecordKeepsEveryByte", kLongRecord + kStart, kLongRecordDump + kStartMessage},
        // Around 64 KiB: 32763 pairs and the checksum fill exactly 64 KiB.
        StreamCase{"RecordOfExactly64KiB", "S1FF1000" + repeated("41", 32763) + "00\n",
                   uniformLines(0x1000, 32763, 0x41)},
        StreamCase{"RecordOneLongerThan64KiB", "S1FF1000" + repeated("41", 32763) + "000\r\n",
                   uniformLines(0x1000, 32763, 0x41)},
        StreamCase{"RecordTwoLongerThan64KiB", "S1FF1000" + repeated("41", 32764) + "00\r\n",
                   uniformLines(0x1000, 32764, 0x41)},
        StreamCase{"LongRecordAfterShortLines", shortRecords(300000, "\n") + kStart + kLongRecord, ""},
        StreamCase{"LongRecordWithCrLf", "S1FF1000" + repeated("41", 35000) + "00\r\n" + kStart,
                   kLongRecordDump + kStartMessage},
        StreamCase{"LongRecordOddTailLeavesTheLastThreeUnread", "S1FF1000" + repeated("41", 35000) + "1\r\n",
                   uniformLines(0x1000, 34999, 0x41)},
        StreamCase{"RecordsLongerThanTheBuffer", "S1FF0000" + repeated("42", kBuffer) + "000\n" + "S2FF100000"
                                                     + repeated("43", 3 * kBuffer / 2 + 1) + "0\r\n",
                   uniformLines(0, kBuffer, 0x42) + "\n" + uniformLines(0x100000, 3 * kBuffer / 2, 0x43)},
        StreamCase{"LongIntelHexRecord", ":FF100000" + repeated("44", 40000) + "AA\r\n:00000001FF\r\n",
                   uniformLines(0x1000, 40000, 0x44) + "End Record\n"},
        StreamCase{"LongLastLineWithoutLf", shortRecords(1000, "\r\n") + "S1FF1000" + repeated("45", 40000) + "\r",
                   ""},
        StreamCase{"CrLfEverywhere", shortRecords(400000, "\r\n"), ""},
        StreamCase{"CtrlZAfterSeveralBlocks", shortRecords(3 * kBuffer, "\n") + "\x1A" + shortRecords(3 * kBuffer, "\n"),
                   ""},
        StreamCase{"CtrlZBeforeSeveralBlocks", kLongRecord + "\x1A" + shortRecords(3 * kBuffer, "\n"),
                   kLongRecordDump},
        StreamCase{"CtrlZInALongRecord", "S1FF1000" + repeated("41", 35000) + "\x1A" + shortRecords(kBuffer, "\n"),
                   uniformLines(0x1000, 34999, 0x41)},
        StreamCase{"LongHeaderKeepsItsFirst16KiB", "S0FF0000" + repeated("41", 40000) + "00\n",
                   "Header Information : \"" + std::string(16 * 1024, 'A') + "\"\n"},
        StreamCase{"LongTerminationRecord", "S1031005F0\nS9031234" + repeated("5", 3 * kBuffer) + "\n",
                   kFillerLine1000 + "Starting Execution Address : 00001234\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same file through a pipe and from a file gives the same dump.
TEST(ReadBoundaries, PipeAndFileGiveTheSameDump)
{
    // The input runs past 140000 bytes, more than a pipe usually holds at once, so a writer must
    // run alongside the reader.
    const std::string input = shortRecords(70000, "\n") + kLongRecord + kStart;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(input.data(), 1, input.size(), file), input.size());
    // The bytes pass through the FILE buffer, so they are flushed and the descriptor rewound
    // before LineReader reads from the descriptor.
    std::fflush(file);
    ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);
    LineReader fromFile(fileno(file));
    const std::string fileDump = convert(fromFile);
    // The file from tmpfile goes away when it is closed.
    std::fclose(file);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Writes in 4096-byte pieces, so reads see short, uneven arrivals, and closes its end so that
    // the reader sees end of file.
    std::thread writer([&] {
        for (std::size_t at = 0; at < input.size(); at += 4096)
            (void)!write(ends[1], input.data() + at, std::min<std::size_t>(4096, input.size() - at));
        close(ends[1]);
    });
    LineReader fromPipe(ends[0]);
    const std::string pipeDump = convert(fromPipe);
    // The join comes after convert, because the writer can finish only once the reader has drained
    // the pipe.
    writer.join();
    close(ends[0]);

    EXPECT_TRUE(fileDump == pipeDump);
    // The last 68 characters of the long record's dump are its final 67-character line and the
    // line end before it. Together with kStartMessage they must end the pipe's dump, which shows
    // that the long record, after 70000 bytes of short ones, came through whole.
    const std::string tail = withCrLf(kLongRecordDump.substr(kLongRecordDump.size() - 68) + kStartMessage);
    EXPECT_EQ(pipeDump.substr(pipeDump.size() - tail.size()), tail);
}

}  // namespace
