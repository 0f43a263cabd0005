// The pieces a conversion run is built from: shell quoting and commands,
// names, the filler value, the same-file test and the parameter file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "values/AppPaths.h"
#include "run/CommandShell.h"
#include "run/DerivedOutputName.h"
#include "values/DumpValues.h"
#include "run/FileAccess.h"
#include "run/FillerValue.h"
#include "run/ParameterFile.h"
#include "RunTestFiles.h"

namespace fs = std::filesystem;

namespace {

struct QuoteCase {
    std::string path;
    std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << testing::PrintToString(c.path); }

class ShellQuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(ShellQuoteTest, GivesTheWord)
{
    // The whole returned word is compared, so the quoting style is fixed, not just its effect:
    // bare where every byte is in the kept set shown below, otherwise one single-quoted word.
    EXPECT_EQ(ShellQuote(GetParam().path), GetParam().quoted);
}

// "a=b" would read as an assignment as the first word and "~/x" would expand to the home
// directory, so both are quoted; a quote inside becomes '\'' (close, escaped quote, reopen), and
// the empty path still needs '' to stay one word.
INSTANTIATE_TEST_SUITE_P(Paths, ShellQuoteTest, testing::Values(
    QuoteCase{"/work/prog.mot", "/work/prog.mot"},
    QuoteCase{"/a-b_c/d+e,f:g@h%i.txt", "/a-b_c/d+e,f:g@h%i.txt"},
    QuoteCase{"a=b", "'a=b'"},
    QuoteCase{"rel/x.mot", "rel/x.mot"},
    QuoteCase{"", "''"},
    QuoteCase{"/my dir/x.mot", "'/my dir/x.mot'"},
    QuoteCase{"/it's", "'/it'\\''s'"},
    QuoteCase{"~/x", "'~/x'"},
    QuoteCase{"/a*b", "'/a*b'"},
    QuoteCase{"/a\nb", "'/a\nb'"},
    QuoteCase{"/日本/x", "'/日本/x'"}));

// Whatever the name holds, the shell hands it on as one unchanged word.
TEST(ShellQuoteRoundTrip, ShellReadsBackTheSameBytes)
{
    const RunTempDir dir;
    const std::vector<std::string> names = {
        "plain.txt", "with blank", "quote'single", "quote\"double", "dollar$HOME",
        "back`id`tick", "semi;colon", "amp&ersand", "pi|pe", "new\nline",
        "$(touch injected)", "'; touch injected; '", "star*", "tab\there", "-dash",
        "ü日本", "\\back\\slash", "a'\"'\"b"};
    for (const std::string& name : names) {
        const std::string out = dir / "out";
        // printf '%s' writes its argument with no added newline and no backslash processing, so
        // the file holds exactly the word the shell passed on.
        const int status =
            RunShellCommand("printf '%s' " + ShellQuote(name) + " > " + ShellQuote(out));
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(ReadFile(out).value_or("<none>"), name);
    }
    // A name that broke out of its quotes would run touch in the shell's working directory, so
    // both the temporary directory and the current one are checked.
    EXPECT_FALSE(fs::exists(dir / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
}

struct StatusCase {
    const char* label;
    std::string command;
    int status;
};

// Only the command is printed; the label names the test through the generator below, since
// commands hold characters a test name cannot.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.command; }

class ShellCommandTest : public testing::TestWithParam<StatusCase> {};

TEST_P(ShellCommandTest, ReportsTheShellStatus)
{
    EXPECT_EQ(RunShellCommand(GetParam().command), GetParam().status);
}

// The expected values follow the shell's own convention: 127 for a command that is not found, 126
// for one that cannot run, and 128 plus the signal number when the shell is killed, here 128 + 15
// = 143 for TERM sent to the shell itself.
INSTANTIATE_TEST_SUITE_P(Statuses, ShellCommandTest, testing::Values(
    StatusCase{"Success", "true", 0},
    StatusCase{"ExitCode", "exit 3", 3},
    StatusCase{"NotFound", "/nonexistent-dir/trelk_conv < /dev/null", 127},
    StatusCase{"NotExecutable", "/dev/null", 126},
    StatusCase{"Signal", "kill -TERM $$", 128 + 15},
    // sort orders by bytes only in the C locale; the child must see it.
    StatusCase{"CLocale", "sh -c 'test \"$LC_ALL\" = C'", 0}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.label; });

struct DeriveCase {
    std::string input;
    std::string extension;
    std::string output;
};

void PrintTo(const DeriveCase& c, std::ostream* os) { *os << c.input << " " << c.extension; }

class DerivedOutputNameTest : public testing::TestWithParam<DeriveCase> {};

TEST_P(DerivedOutputNameTest, DropsFromTheLastDot)
{
    EXPECT_EQ(DerivedOutputName(GetParam().input, GetParam().extension), GetParam().output);
}

// The last dot of the whole path counts, not only the last one in the file name: "/old.dir/prog"
// loses ".dir/prog" and gives "/old.txt". "/work/prog.tar.mot" keeps "/work/prog.tar". An empty
// extension leaves the dot in place.
INSTANTIATE_TEST_SUITE_P(Names, DerivedOutputNameTest, testing::Values(
    DeriveCase{"/work/prog.mot", "txt", "/work/prog.txt"},
    DeriveCase{"/work/prog", "txt", "/work/prog.txt"},
    DeriveCase{"/old.dir/prog", "txt", "/old.txt"},
    DeriveCase{"/work/prog.tar.mot", "txt", "/work/prog.tar.txt"},
    DeriveCase{"/work/prog.", "txt", "/work/prog.txt"},
    DeriveCase{"/a/x.mot", "mot", "/a/x.mot"},
    DeriveCase{"/work/prog.mot", "", "/work/prog."}));

// The expected paths are built from the current directory at run time, so the test holds wherever
// it runs; "/a/b/../c.mot" does not exist, so .. and . are resolved in the text, not on disk.
TEST(FullPathTest, ResolvesAgainstTheCurrentDirectory)
{
    const std::string cwd = fs::current_path().string();
    const std::string parent = fs::current_path().parent_path().string();
    const struct {
        std::string path;
        std::string full;
    } cases[] = {
        {"/a/b/../c.mot", "/a/c.mot"},
        {"/a/./b//c.mot", "/a/b/c.mot"},
        {"in.mot", cwd + "/in.mot"},
        {"./x/../in.mot", cwd + "/in.mot"},
        {"../up.mot", parent + "/up.mot"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileAccess::FullPath(c.path), c.full) << c.path;
}

struct FillerCase {
    std::string typed;
    bool accepted;
    // The text left in the string after the call, checked even when the value is refused.
    std::string after;
};

void PrintTo(const FillerCase& c, std::ostream* os) { *os << testing::PrintToString(c.typed); }

class FillerValueTest : public testing::TestWithParam<FillerCase> {};

TEST_P(FillerValueTest, NormalisesOrRefuses)
{
    std::string filler = GetParam().typed;
    EXPECT_EQ(NormaliseFiller(filler), GetParam().accepted);
    EXPECT_EQ(filler, GetParam().after);
}

// A single character gets a leading 0 and letters are upper-cased before the two-hex-digit check,
// so a refused "G" is still left as "0G". Three characters, blanks, signs and the full-width
// letter are refused unchanged.
INSTANTIATE_TEST_SUITE_P(Values, FillerValueTest, testing::Values(
    FillerCase{"f", true, "0F"}, FillerCase{"F", true, "0F"},
    FillerCase{"0f", true, "0F"}, FillerCase{"0F", true, "0F"},
    FillerCase{"a9", true, "A9"}, FillerCase{"00", true, "00"},
    FillerCase{"", false, ""}, FillerCase{"123", false, "123"},
    FillerCase{"G", false, "0G"}, FillerCase{"0x", false, "0X"},
    FillerCase{" 1", false, " 1"}, FillerCase{"-1", false, "-1"},
    FillerCase{"ｆ", false, "ｆ"}));

// The same file is found through its own name, a path through .., a hard link and a symlink. A
// second file with equal content, a missing name or an empty one never match.
TEST(SameFileTest, KnowsOneFileUnderTwoNames)
{
    const RunTempDir dir;
    WriteFile(dir / "in.mot", "S0");
    WriteFile(dir / "other.mot", "S0");
    fs::create_directory(dir / "sub");
    fs::create_hard_link(dir / "in.mot", dir / "hard.mot");
    fs::create_symlink(dir / "in.mot", dir / "soft.mot");
    const struct {
        std::string second;
        bool same;
    } cases[] = {
        {dir / "in.mot", true},
        {dir / "sub/../in.mot", true},
        {dir / "hard.mot", true},
        {dir / "soft.mot", true},
        {dir / "other.mot", false},
        {dir / "missing.mot", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileAccess::IsSameFile(dir / "in.mot", c.second), c.same) << c.second;
}

// Every file the front end makes itself: start-up directory, one separator,
// user name, dot, extension; nothing adjusted.
TEST(AppPathsTest, NamesTheUserFiles)
{
    const struct {
        AppPaths paths;
        std::string extension;
        std::string file;
    } cases[] = {
        {{"/opt/trelk", "alice"}, "prm", "/opt/trelk/alice.prm"},
        {{"/opt/trelk", "alice"}, "dat", "/opt/trelk/alice.dat"},
        {{"/opt/trelk", "Trelk_Conv"}, "txt", "/opt/trelk/Trelk_Conv.txt"},
        {{"/", "bob"}, "dat", "//bob.dat"},
        {{"/opt/my dir/", "b o b"}, "prm", "/opt/my dir//b o b.prm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.paths.UserFile(c.extension), c.file);
    // InStartDir joins the directory and the name with one separator and adds no extension.
    EXPECT_EQ(AppPaths({"/opt/trelk", "alice"}).InStartDir("trelk_conv"), "/opt/trelk/trelk_conv");
}

TEST(ParameterFileTest, WritesTheTenLinesInOrderWithCrLf)
{
    // Format fields with % are stored verbatim, not expanded, and empty values still produce their
    // "-X=" line; the fields left unset show their defaults in the expected text.
    DumpValues values;
    values.m_strLineFormat = "%08X = %-16s";
    values.m_strFiller = "0F";
    values.m_strGapText = "";
    values.m_strS0Format = "";
    values.m_strH03Format = "50% %04X %04X";
    const std::string expected =
        "-F=%08X = %-16s\r\n"
        "-f=0F\r\n"
        "-G=\r\n"
        "-S0=\r\n"
        "-S9=Starting Execution Address : %08X\r\n"
        "-H01=End Record\r\n"
        "-H02=Extended Segment Address Record : %04X\r\n"
        "-H03=50% %04X %04X\r\n"
        "-H04=Extended Linear Address Record : %04X\r\n"
        "-H05=Start Linear Address Record : %04X\r\n";

    const RunTempDir dir;
    // The 2000-byte file already there must be truncated, not partly overwritten, or its tail
    // would follow the ten lines.
    WriteFile(dir / "u.prm", std::string(2000, 'x'));
    ASSERT_TRUE(ParameterFile::Write(dir / "u.prm", values));
    EXPECT_EQ(ReadFile(dir / "u.prm"), expected);
}

// The file of an unchanged dialog, byte for byte; the Windows build's check
// under wine compares its own parameter file with the same golden file.
TEST(ParameterFileTest, DefaultsGiveTheGoldenFile)
{
    // Text builds the same content as Write without touching a file, so default values can be
    // compared with the golden file directly.
    EXPECT_EQ(ParameterFile::Text(DumpValues()), ReadFile(TRELK_DEFAULT_PRM).value_or("<none>"));
}

TEST(ParameterFileTest, FailsWhereNoFileCanBeMade)
{
    const RunTempDir dir;
    // A directory in the file's place and a missing parent fail at the open; /dev/full opens but
    // refuses the bytes, so Write must also report a failed write.
    fs::create_directory(dir / "u.prm");
    const DumpValues values;
    EXPECT_FALSE(ParameterFile::Write(dir / "u.prm", values));
    EXPECT_FALSE(ParameterFile::Write(dir / "missing/u.prm", values));
    // /dev/full exists only on some systems, so this case runs only where it does.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(ParameterFile::Write("/dev/full", values)) << "a full disk is a failure";
    }
}

} // namespace
