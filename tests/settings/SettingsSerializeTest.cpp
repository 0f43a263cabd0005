/*
 * Checks the settings file byte by byte against helpers that build the expected bytes item by
 * item. StringItem and NumberItem spell each item's encoding, DistinctValues and DistinctFile give
 * a file where every item is distinguishable, and the golden file pins the defaults. The tests
 * store values and compare bytes, load bytes and compare values, cut good files at every length,
 * and append tails after the last item.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "settings/CArchive.h"
#include "settings/CArchiveException.h"
#include "values/DumpValues.h"
#include "values/FormatPreset.h"
#include "SettingsFiles.h"
#include "StoredValues.h"

namespace {

const std::string kGoldenFile = TRELK_SETTINGS_GOLDEN;

std::string StringItem(const std::string& text)
{
    // Lengths up to 254 take one byte; longer texts get a 0xFF mark and a two-byte little-endian
    // length. For example, 4091 gives FF FB 0F, then the text: 4094 bytes in all.
    if (text.size() < 255)
        return std::string(1, static_cast<char>(text.size())) + text;
    return "\xFF" + std::string(1, static_cast<char>(text.size() & 0xFF)) +
           std::string(1, static_cast<char>(text.size() >> 8)) + text;
}

std::string NumberItem(int32_t value)
{
    // Written little-endian through the unsigned value, so 0x01020304 gives 04 03 02 01 and -1
    // gives four 0xFF bytes.
    const auto u = static_cast<uint32_t>(value);
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
    return out;
}

// Every value different from its neighbours and from its default, odd
// numbers included (loaded unchanged), and a first text long enough to push
// item 2 across the 4096-byte buffer edge.
DumpValues DistinctValues()
{
    DumpValues v;
    // The 4094-byte first item ends two bytes before the 4096 edge, so item 2's four bytes sit at
    // offsets 4094 to 4097.
    v.m_strInputFile = std::string(4091, 'i');
    v.m_bOpenOutput = -1;
    v.m_bSameAsInput = 2;
    v.m_strOutputExt = "lst";
    v.m_strOutputFile = "out.txt";
    v.m_nFormatPreset = 99;
    v.m_strLineFormat = "%08X";
    v.m_strCustomFormat = "%08x custom";
    v.m_strFiller = "00";
    v.m_strGapText = "----";
    v.m_bSortOutput = 0x01020304;
    v.m_strS0Format = "S0 %s";
    v.m_strS9Format = "S9 %08X";
    v.m_strH01Format = "\xE7\xB5\x82\xE3\x82\x8F\xE3\x82\x8A";  // UTF-8 text, 9 bytes
    v.m_strH02Format = "H02";
    v.m_strH03Format = "H03";
    v.m_strH04Format = "";
    v.m_strH05Format = "H05";
    v.m_strBrowsedOutput = "browsed.txt";
    return v;
}

// DistinctValues() as the file must hold it, item by item.
std::string DistinctFile()
{
    const DumpValues v = DistinctValues();
    // The 18 items in file order; m_strBrowsedOutput is left out because it is not stored.
    return StringItem(v.m_strInputFile) + NumberItem(-1) + NumberItem(2) + StringItem("lst") +
           StringItem("out.txt") + NumberItem(99) + StringItem("%08X") +
           StringItem("%08x custom") + StringItem("00") + StringItem("----") +
           NumberItem(0x01020304) + StringItem("S0 %s") + StringItem("S9 %08X") +
           StringItem(v.m_strH01Format) + StringItem("H02") + StringItem("H03") +
           StringItem("") + StringItem("H05");
}

TEST(SettingsFile, DefaultsGiveTheGoldenFile)
{
    TempDir dir;
    const std::string path = dir.File("user.dat");
    DumpValues values;
    Store(path, values);
    const std::string golden = ReadBytes(kGoldenFile);
    // The size is checked first, so a wrong golden file fails here rather than in a long byte
    // diff.
    ASSERT_EQ(golden.size(), 416u);
    EXPECT_EQ(ReadBytes(path), golden);
}

TEST(SettingsFile, GoldenFileLoadsAsDefaults)
{
    // Starting from distinct values shows that every stored item is overwritten by the load.
    DumpValues loaded = DistinctValues();
    Load(kGoldenFile, loaded);
    EXPECT_EQ(StoredValues(loaded), StoredValues(DumpValues{}));
    // The stored line format must match preset 0's format.
    EXPECT_EQ(loaded.m_strLineFormat, g_formatPresets[0].pszFormat);
}

TEST(SettingsFile, ItemsAreWrittenInOrderWithNothingElse)
{
    TempDir dir;
    const std::string path = dir.File("user.dat");
    DumpValues values = DistinctValues();
    Store(path, values);
    EXPECT_EQ(ReadBytes(path), DistinctFile());
}

TEST(SettingsFile, ItemsAreReadInOrderAndTakenUnchanged)
{
    TempDir dir;
    const std::string path = dir.File("user.dat");
    WriteBytes(path, DistinctFile());
    DumpValues loaded;
    loaded.m_strBrowsedOutput = "kept";
    Load(path, loaded);
    EXPECT_EQ(StoredValues(loaded), StoredValues(DistinctValues()));
    // Not an item of the file: a load leaves it alone.
    EXPECT_EQ(loaded.m_strBrowsedOutput, "kept");
}

TEST(SettingsFile, FullDiskRaisesWriteFailed)
{
    DumpValues values;
    try {
        Store("/dev/full", values);
        FAIL() << "store succeeded";
    } catch (const CArchiveException& e) {
        // The archive must report the failed write as writeFailed, not as some other cause.
        EXPECT_EQ(e.m_cause, CArchiveException::writeFailed);
    }
}

struct Whole {
    const char* name;
    std::string (*bytes)();
};

// Lets gtest print a case by its name rather than its fields.
void PrintTo(const Whole& c, std::ostream* os) { *os << c.name; }

class CutFile : public ::testing::TestWithParam<Whole> {};

// Every proper prefix of a good file, the empty file included, must fail
// rather than load part of the values.
TEST_P(CutFile, AtEveryOffsetIsAnArchiveError)
{
    TempDir dir;
    const std::string path = dir.File("cut.dat");
    const std::string whole = GetParam().bytes();
    // Lengths run from 0 to size minus 1, so the empty file and a file missing only its last byte
    // are both tested; each load starts from fresh values.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        WriteBytes(path, whole.substr(0, cut));
        DumpValues loaded;
        try {
            Load(path, loaded);
            ADD_FAILURE() << "file cut at " << cut << " of " << whole.size() << " loaded";
        } catch (const CArchiveException& e) {
            // A short file must be reported as endOfFile, not just as any archive error.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "cut at " << cut;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CutFile,
    ::testing::Values(Whole{"Defaults", [] { return ReadBytes(kGoldenFile); }},
                      Whole{"DistinctValues", DistinctFile}),
    [](const auto& info) { return std::string(info.param.name); });

struct Tail {
    const char* name;
    std::string bytes;
};

void PrintTo(const Tail& c, std::ostream* os) { *os << c.name; }

class ExtraBytes : public ::testing::TestWithParam<Tail> {};

// Bytes after item 18, even ones that look like a long-text mark or a huge length, are never read;
// storing the loaded values writes only the 18 items.
TEST_P(ExtraBytes, AfterItem18LoadAndAreDroppedByTheNextSave)
{
    TempDir dir;
    const std::string path = dir.File("user.dat");
    WriteBytes(path, DistinctFile() + GetParam().bytes);
    DumpValues loaded;
    Load(path, loaded);
    EXPECT_EQ(StoredValues(loaded), StoredValues(DistinctValues()));

    Store(path, loaded);
    EXPECT_EQ(ReadBytes(path), DistinctFile());
}

INSTANTIATE_TEST_SUITE_P(
    Tails, ExtraBytes,
    ::testing::Values(Tail{"OneZero", std::string(1, '\0')},
                      Tail{"WideTextMark", "\xFF\xFE\xFF"},
                      Tail{"HugeLength", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
                      Tail{"PastTheBuffer", std::string(5000, '\xFF')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
