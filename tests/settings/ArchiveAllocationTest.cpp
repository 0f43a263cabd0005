// A binary of its own: its global operator new is replaced to see the
// largest single request a load makes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <sys/stat.h>

#include "AllocationCounter.h"
#include "settings/CArchive.h"
#include "settings/CArchiveException.h"
#include "settings/CFile.h"
#include "SettingsFiles.h"

namespace {

struct LengthCase {
    const char* name;
    std::string prefix;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class HugeLength : public ::testing::TestWithParam<LengthCase> {};

// A damaged length in a small file must fail before it asks for the memory
// the length names.
TEST_P(HugeLength, FailsWithoutAllocatingIt)
{
    TempDir dir;
    const std::string path = dir.File("huge.dat");
    WriteBytes(path, GetParam().prefix + "just a few bytes");
    TextItem item;
    ResetLargestRequest();
    try {
        Load(path, item);
        FAIL() << "load succeeded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_LT(LargestRequest(), 64u * 1024);
}

// A pipe cannot tell how much is left, so it is no settings file: it is
// refused at the open, before a byte is read or a length believed, and
// without waiting for a writer.
TEST_P(HugeLength, FromAPipeIsNeverRead)
{
    TempDir dir;
    const std::string path = dir.File("huge.fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    CFile file;
    ResetLargestRequest();
    EXPECT_FALSE(file.Open(path, CFile::modeRead));
    EXPECT_LT(LargestRequest(), 64u * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, HugeLength,
    ::testing::Values(LengthCase{"Max32", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
                      LengthCase{"Max31", "\xFF\xFF\xFF\xFF\xFF\xFF\x7F"},
                      LengthCase{"SixteenMegabytes", std::string("\xFF\xFF\xFF\x00\x00\x00\x01", 7)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
