// A settings file that is no regular file: a FIFO or a device counts as a
// file that cannot be opened, for the load and for the save, and neither
// waits for a writer or a reader (the program would hang before its
// window, holding the per-user lock).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "values/DumpValues.h"
#include "RunTestFiles.h"
#include "settings/SettingsFile.h"

namespace fs = std::filesystem;

namespace {

struct SpecialCase {
    const char* label;
    // Makes the settings path in the directory; returns it.
    std::string (*make)(const RunTempDir&);
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.label; }

std::string Fifo(const RunTempDir& dir)
{
    const std::string path = dir / "u.dat";
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    return path;
}

std::string LinkToAFifo(const RunTempDir& dir)
{
    const std::string fifo = Fifo(dir);
    fs::rename(fifo, dir / "fifo");
    fs::create_symlink(dir / "fifo", fifo);
    return fifo;
}

std::string LinkToADevice(const RunTempDir& dir)
{
    fs::create_symlink("/dev/null", dir / "u.dat");
    return dir / "u.dat";
}

class SettingsSpecialFileTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(SettingsSpecialFileTest, CountsAsAFileThatCannotBeOpened)
{
    const RunTempDir dir;
    const std::string path = GetParam().make(dir);
    DumpValues values;
    values.m_strGapText = "kept";

    EXPECT_EQ(SettingsFile::Load(path, values), SettingsFile::LoadResult::NotOpened);
    EXPECT_EQ(values.m_strGapText, "kept");
    EXPECT_EQ(SettingsFile::Save(path, values, [](SettingsFile::SaveStep) {}),
              SettingsFile::SaveResult::NotOpened);
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path))) << "nothing put in its stead";
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsSpecialFileTest, testing::Values(
    SpecialCase{"Fifo", Fifo},
    SpecialCase{"LinkToAFifo", LinkToAFifo},
    SpecialCase{"LinkToADevice", LinkToADevice}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return info.param.label; });

}  // namespace
