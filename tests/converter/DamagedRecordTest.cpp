#include "ChunkedSource.h"
#include "ConverterEntry.h"
#include "LineReader.h"
#include "OutputChannel.h"
#include "WithCrLf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string kMessage = "Damaged record : line ";

// A parameter file that sets the damaged-record message, made once per
// test process (tests run in parallel, each in a process of its own) and
// removed when it ends.
struct CheckingParameterFile {
    CheckingParameterFile() { std::ofstream(path, std::ios::binary) << "-C=" << kMessage << "%u\r\n"; }
    ~CheckingParameterFile() { std::remove(path.c_str()); }
    const std::string path = ::testing::TempDir() + "trelk_damaged_" + std::to_string(getpid()) + ".prm";
};

const std::string& checkingParameterFile()
{
    static const CheckingParameterFile file;
    return file.path;
}

std::string convert(LineReader& reader, bool checked)
{
    const std::string parameter = "-p" + checkingParameterFile();
    const char* argv[] = {"trelk_conv", parameter.c_str()};
    std::string captured;
    {
        OutputChannel output(captured);
        runConverter(checked ? 2 : 1, argv, reader, output);
    }
    return captured;
}

std::string convert(const std::string& input, bool checked)
{
    LineReader reader(input);
    return convert(reader, checked);
}

std::string message(int line)
{
    return kMessage + std::to_string(line) + "\n";
}

std::string withoutMessages(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        if (text.compare(at, kMessage.size(), kMessage) != 0)
            out += text.substr(at, end - at);
        at = end;
    }
    return out;
}

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Default dump lines of `count` bytes of `value` from `address` on, whole
// blocks from 16 bytes of `value`.
std::string uniformLines(std::uint32_t address, std::uint32_t count, const char* pair, char text)
{
    std::string lines;
    const std::string group = repeated(pair, 4);
    for (std::uint32_t block = address; block < address + count; block += 16) {
        char head[16];
        std::snprintf(head, sizeof head, "%08X : ", block);
        lines += head + group + " " + group + "  " + group + " " + group + " : " + std::string(16, text) + "\n";
    }
    return lines;
}

struct DamagedCase {
    const char* name;
    std::string input;
    std::string expected;  // LF line ends, message lines included; checked with CR LF
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedRecords : public ::testing::TestWithParam<DamagedCase> {};

// The message comes before anything its record writes, and the dump around
// it is the one written without checks.
TEST_P(DamagedRecords, AreNamedBeforeWhatTheyWrite)
{
    const std::string& input = GetParam().input;
    const std::string expected = withCrLf(GetParam().expected);
    EXPECT_EQ(convert(input, true), expected);
    EXPECT_EQ(convert(input, false), withCrLf(withoutMessages(GetParam().expected)));
    for (const std::vector<std::size_t>& pattern : readPatterns()) {
        LineReader reader(chunkedSource(input, pattern));
        EXPECT_TRUE(convert(reader, true) == expected) << "reads of " << pattern[0] << " bytes on";
    }
}

// Each damaged record follows a sound one that leaves block 1000 pending,
// and (but for the damage) starts the next block: writing the pending line
// is the first thing it does.
const std::string kSoundS = "S107100541424344D9\n";
const std::string kLine1000 = "00001000 : FFFFFFFF FF414243  44FFFFFF FFFFFFFF : .....ABCD.......\n";
const std::string kLine1010 = "00001010 : AABBFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n";
const std::string kLine1010OnlyAA = "00001010 : AAFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n";
const std::string kStart0 = "Starting Execution Address : 00000000\n";

INSTANTIATE_TEST_SUITE_P(
    SRecord, DamagedRecords,
    ::testing::Values(
        DamagedCase{"SoundFileGivesNoMessage",
                    "S006000041424333\n" + kSoundS + "S1051010aabb75\nS20801000041424344EC\n"
                        "S3090001000041424344EB\nS5030001FB\nS70500010000F9\nS804010000FA\nS9030000FC\n",
                    "Header Information : \"ABC\"\n" + kLine1000 + kLine1010 + "\n"
                        "00010000 : 41424344 FFFFFFFF  FFFFFFFF FFFFFFFF : ABCD............\n"
                        "Starting Execution Address : 00010000\n"
                        "Starting Execution Address : 00010000\n" + kStart0},
        DamagedCase{"SoundFileWithCrLf", "S107100541424344D9\r\nS1051010AABB75\r\nS9030000FC\r\n",
                    kLine1000 + kLine1010 + kStart0},
        DamagedCase{"WrongChecksum", kSoundS + "S1051010AABB76\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"CountOneTooHigh", kSoundS + "S1061010AABB74\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"CountOneTooLow", kSoundS + "S1041010AABB76\n", message(2) + kLine1000 + kLine1010},
        // Unreadable, the count leaves the address unread: the record continues
        // where the one before it ended.
        DamagedCase{"NotHexInTheCount", kSoundS + "S1G51010AABB75\n",
                    message(2) + "00001000 : FFFFFFFF FF414243  44AABBFF FFFFFFFF : .....ABCD.......\n"},
        DamagedCase{"NotHexInTheAddress", kSoundS + "S10510G0AABB75\n",
                    message(2) + kLine1000 + "\n"
                        "00000010 : AABBFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        DamagedCase{"NotHexInTheData", kSoundS + "S1051010AAGB75\n", message(2) + kLine1000 + kLine1010OnlyAA},
        DamagedCase{"NotHexInTheChecksum", kSoundS + "S1051010AABB7G\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"TypeNotADigit", kSoundS + "SX051010AABB75\n", message(2) + kLine1000},
        DamagedCase{"OddLength", kSoundS + "S1051010AABB7\n", message(2) + kLine1000 + kLine1010OnlyAA},
        // Count and checksum agree, but the two-byte address and the
        // checksum do not fit in two bytes.
        DamagedCase{"CountTooSmallForTheAddress", kSoundS + "S10210ED\n",
                    message(2) + kLine1000 + "\n"
                        "000010E0 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        DamagedCase{"OnlyTheLetter", kSoundS + "S\nS1\n", message(2) + message(3) + kLine1000},
        DamagedCase{"SkippedS5", kSoundS + "S5030001FA\n", message(2) + kLine1000},
        DamagedCase{"HeaderBeforeItsMessage", kSoundS + "S006000041424334\n",
                    message(2) + "Header Information : \"ABC\"\n" + kLine1000},
        DamagedCase{"TerminationBeforeThePendingLine", kSoundS + "S9030000FD\n",
                    message(2) + kLine1000 + kStart0},
        DamagedCase{"CrLfCountsAsOneLineEnd", "S107100541424344D9\r\nS1051010AABB75\r\nS1051010AABB76\r\n",
                    kLine1000 + message(3) + "00001010 : AABBFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        // Longer than 64 KiB: its count cannot match; the message
        // comes before the first of its lines, and the line counts once.
        DamagedCase{"LongLineWithWrongChecksum",
                    "S1FF2000" + repeated("41", 35008) + "00\nS9030000FC\nS9030000FD\n",
                    message(1) + uniformLines(0x2000, 35008, "41", 'A') + kStart0 + message(3) + kStart0},
        // The checksum is right for every byte of the line: its count is not.
        DamagedCase{"LongLineWithCrLfWhoseChecksumAddsUp", kSoundS + "S1FF2000" + repeated("41", 35008) + "20\r\n",
                    message(2) + kLine1000 + "\n" + uniformLines(0x2000, 35008, "41", 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kSoundHex = ":0410050041424344DD\n";

INSTANTIATE_TEST_SUITE_P(
    IntelHex, DamagedRecords,
    ::testing::Values(
        DamagedCase{"SoundFileGivesNoMessage",
                    ":020000021000EC\n" + kSoundHex + ":02101000aabb79\n:0400000312345678E5\n"
                        ":020000040800F2\n:0400000508000123CB\n:00000001FF\n",
                    "Extended Segment Address Record : 1000\n" + kLine1000 + kLine1010
                        + "Start Segment Address Record : 1234 5678\n"
                          "Extended Linear Address Record : 0800\n"
                          "Start Linear Address Record : 0800\n"
                          "End Record\n"},
        DamagedCase{"SoundFileWithCrLf", ":0410050041424344DD\r\n:02101000AABB79\r\n:00000001FF\r\n",
                    kLine1000 + "End Record\n" + kLine1010},
        DamagedCase{"WrongChecksum", kSoundHex + ":02101000AABB7A\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"CountOneTooHigh", kSoundHex + ":03101000AABB78\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"CountOneTooLow", kSoundHex + ":01101000AABB7A\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"NotHexInTheCount", kSoundHex + ":0G101000AABB79\n",
                    message(2) + "00001000 : FFFFFFFF FF414243  44AABBFF FFFFFFFF : .....ABCD.......\n"},
        DamagedCase{"NotHexInTheOffset", kSoundHex + ":021G1000AABB79\n",
                    message(2) + kLine1000 + "\n"
                        "00000000 : FFAABBFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\n"},
        // Only the type's second digit is read: this one is still data.
        DamagedCase{"NotHexInTheType", kSoundHex + ":021010G0AABB79\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"NotHexInTheData", kSoundHex + ":02101000AAGB79\n", message(2) + kLine1000 + kLine1010OnlyAA},
        DamagedCase{"NotHexInTheChecksum", kSoundHex + ":02101000AABB7G\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"OddLength", kSoundHex + ":02101000AABB7\n", message(2) + kLine1000 + kLine1010OnlyAA},
        DamagedCase{"TypeAbove05", kSoundHex + ":00000006FA\n", message(2) + kLine1000},
        DamagedCase{"TypeTenDumpedAsData", kSoundHex + ":02101010AABB69\n", message(2) + kLine1000 + kLine1010},
        DamagedCase{"AddressRecordOfTheWrongLength", kSoundHex + ":0400000408000001EF\n",
                    message(2) + kLine1000 + "Extended Linear Address Record : 0800\n"},
        DamagedCase{"AddressRecordBeforeThePendingLine", kSoundHex + ":020000040800F3\n",
                    message(2) + kLine1000 + "Extended Linear Address Record : 0800\n"},
        DamagedCase{"EndRecord", kSoundHex + ":00000001FE\n", message(2) + "End Record\n" + kLine1000},
        DamagedCase{"OnlyTheColon", kSoundHex + ":\n:0000\n", message(2) + message(3) + kLine1000},
        DamagedCase{"LongLineWithWrongChecksum",
                    ":FF200000" + repeated("44", 40000) + "AA\r\n:00000001FF\r\n:00000001FE\r\n",
                    message(1) + uniformLines(0x2000, 40000, "44", 'D') + "End Record\n" + message(3)
                        + "End Record\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound data record: `kind` '1' to '3' for an S-record of that type, ':'
// for Intel HEX; `count` data bytes counting up from `first`.
std::string soundRecord(char kind, std::uint32_t address, unsigned count, unsigned first)
{
    const unsigned addressBytes = kind == ':' ? 2 : static_cast<unsigned>(kind - '0') + 1;
    std::vector<unsigned> bytes{kind == ':' ? count : addressBytes + count + 1};
    for (unsigned i = addressBytes; i-- > 0;)
        bytes.push_back(address >> 8 * i & 0xFF);
    if (kind == ':')
        bytes.push_back(0);  // the data type
    for (unsigned i = 0; i < count; ++i)
        bytes.push_back((first + i) & 0xFF);
    unsigned sum = 0;
    for (unsigned b : bytes)
        sum += b;
    bytes.push_back(kind == ':' ? (0x100 - sum) & 0xFF : ~sum & 0xFF);
    std::string line = kind == ':' ? ":" : std::string("S") + kind;
    for (unsigned b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    return line + "\n";
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// A line checked sound has its pairs decoded once, for the check and the
// dump: its dump, and that of every line around it, must be the unchecked
// one, with a message before each damaged record and nothing else.
TEST(DamagedRecords, CheckingChangesNoByteOfTheDump)
{
    const std::string damagedS3 = "S32500002020" + std::string(64, 'A') + "0F\n";  // wrong checksum
    const std::string blankInS3 = "S32500002060" + std::string(30, '4') + " 4" + std::string(32, '5') + "00\n";
    const struct {
        const char* name;
        std::string input;
        std::vector<int> damagedLines;
    } cases[] = {
        {"S1 whole blocks, the longest record",
         soundRecord('1', 0x1000, 32, 0) + soundRecord('1', 0x1020, 252, 0x20), {}},
        {"S2 from the middle of a block", soundRecord('2', 0x12345, 40, 7) + soundRecord('2', 0x1236D, 19, 0x90), {}},
        {"S3 one block each", soundRecord('3', 0x2000, 16, 1) + soundRecord('3', 0x2010, 16, 0x11)
                                  + soundRecord('3', 0x2020, 16, 0x21), {}},
        {"S3 in lower case", lowerCase(soundRecord('3', 0x2000, 32, 0xA0)), {}},
        {"Intel HEX, the longest record", soundRecord(':', 0x0000, 255, 0) + soundRecord(':', 0x0100, 32, 0x55), {}},
        {"damaged records between sound ones",
         soundRecord('3', 0x2000, 32, 0) + damagedS3 + soundRecord('3', 0x2040, 32, 0x40) + blankInS3
             + soundRecord('3', 0x2080, 32, 0x80),
         {2, 4}},
    };
    for (const auto& c : cases) {
        std::string expected = convert(c.input, false);
        const std::string checked = convert(c.input, true);
        EXPECT_EQ(withoutMessages(checked), expected) << c.name;
        std::string messages;
        for (int line : c.damagedLines)
            messages += withCrLf(message(line));
        EXPECT_EQ(checked.size(), expected.size() + messages.size()) << c.name;
        for (int line : c.damagedLines)
            EXPECT_NE(checked.find(withCrLf(message(line))), std::string::npos) << c.name << ", line " << line;
    }
}

// What ends the conversion is no record, and nothing after it is read.
TEST(DamagedRecords, LineThatEndsTheConversionIsNotReported)
{
    EXPECT_EQ(convert(kSoundS + "\nS1051010AABB76\n", true), "");
    EXPECT_EQ(convert(kSoundHex + "S1051010AABB76\n", true), "");
}

}  // namespace
