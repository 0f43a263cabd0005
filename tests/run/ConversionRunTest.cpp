// The conversion run's checks, files and commands, with a fake desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "values/AppPaths.h"
#include "run/ConversionRun.h"
#include "values/DumpValues.h"
#include "FakeCommandRunner.h"
#include "run/ParameterFile.h"
#include "RunTestFiles.h"

namespace fs = std::filesystem;

namespace {

using Box = RunDesktop::BoxType;
using Answer = RunDesktop::BoxAnswer;
using Message = FakeRunDesktop::Message;

// The messages a run may show, each paired with the box it must come in; the tests compare whole
// lists of them with FakeRunDesktop::m_messages, so text, box type and order must all match. Only
// kOverwrite asks a question (OkCancel), and a test answers it through m_answers; every other
// message here is a plain Ok box.
const Message kInputError{"入力ファイルに誤りがあります！", Box::Ok};
const Message kKindError{"入力ファイルがＳレコードでもインテルHEXでもありません！", Box::Ok};
const Message kSameFile{"入力ファイルと出力ファイルが同じです！", Box::Ok};
const Message kSameAsParameterFile{"入力ファイルとパラメータファイルが同じです！", Box::Ok};
const Message kSameAsSortFile{"入力ファイルとソート用一時ファイルが同じです！", Box::Ok};
const Message kOverwrite{"出力ファイルは存在します。上書きしますか？", Box::OkCancel};
const Message kOutputError{"出力ファイルに誤りがあります！", Box::Ok};
const Message kNoFormat{"書式制御文字列が入力されていません！", Box::Ok};
const Message kFillerError{"詰草数値に誤りがあります！", Box::Ok};
const Message kParameterError{"パラメータファイルがオープンできません！", Box::Ok};
const Message kNotStarted{"変換プログラムを起動できません！", Box::Ok};
const Message kConverterFailed{"変換プログラムが異常終了しました！", Box::Ok};
const Message kSortNotStarted{"ソートプログラムを起動できません！", Box::Ok};
const Message kSortFailed{"ソートプログラムが異常終了しました！", Box::Ok};
const Message kOutputIsParameterFile{"出力ファイルとパラメータファイルが同じです！", Box::Ok};
const Message kOutputIsSortFile{"出力ファイルとソート用一時ファイルが同じです！", Box::Ok};
const Message kOutputIsSettingsFile{"出力ファイルと設定値保存ファイルが同じです！", Box::Ok};
const Message kOutputIsConverter{"出力ファイルと変換プログラムが同じです！", Box::Ok};
const Message kWouldRun{"出力ファイルは実行される種類のファイルなので開きません！", Box::Ok};
const Message kNotOpened{"出力ファイルを開けません！", Box::Ok};
const Message kSortFileError{"ソート用一時ファイルがオープンできません！", Box::Ok};

// The contents out.txt starts with in every test; comparing the file with it afterwards shows that
// no check and no refused run wrote to the output.
const std::string kOldOutput = "old dump\r\n";

// A start-up directory, an input file and an existing output file.
class RunFixture : public testing::Test {
protected:
    // Every test starts from a run that would pass: an S-record input, an existing output named as
    // typed, and no browsed output, so the overwrite question still comes first unless a test sets
    // m_strBrowsedOutput.
    RunFixture()
    {
        // The start-up directory and the user name; the tests expect the run's own files to be
        // named from both: user.prm, user.txt and user.dat in that directory.
        m_paths = {m_dir.Path(), "user"};
        WriteFile(m_dir / "in.mot", kSRecordInput);
        WriteFile(m_dir / "out.txt", kOldOutput);
        m_values.m_strInputFile = m_dir / "in.mot";
        m_values.m_strOutputFile = m_dir / "out.txt";
        // 0 keeps the output name as written; tests that set 1 expect a name derived from the
        // input and m_strOutputExt instead.
        m_values.m_bSameAsInput = 0;
    }

    // Each call builds a fresh ConversionRun over the fixture's members, so a test may change
    // values between runs; the run writes back into m_values (the normalised filler, the derived
    // output name), which tests read afterwards.
    bool Run() { return ConversionRun(m_values, m_paths, m_desktop, m_commands).Execute(); }

    // Where the tests expect the run's parameter file: the start-up directory, the user name and
    // ".prm".
    std::string ParameterPath() const { return m_dir / "user.prm"; }

    RunTempDir m_dir;
    AppPaths m_paths;
    DumpValues m_values;
    FakeRunDesktop m_desktop;
    // Built with m_desktop, so it must stay declared after it: members are constructed in
    // declaration order. It records each command as a string and in parts, returns the statuses
    // queued in m_statuses, and notes whether the desktop was busy meanwhile.
    FakeCommandRunner m_commands{m_desktop};
};

// One check that fails: arrange breaks exactly one thing, messages is the whole list the desktop
// must show, parameterFile whether user.prm is a regular file afterwards, completed what Run()
// returns and whether any command ran.
struct CheckCase {
    const char* label;
    std::function<void(RunFixture&, DumpValues&, FakeRunDesktop&)> arrange;
    std::vector<Message> messages;
    bool parameterFile;
    bool completed;
};

// Lets gtest print the case by its label rather than as raw bytes in failure messages.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.label; }

// Exposes m_dir, which is protected, to the case lambdas, which receive the fixture only as
// RunFixture& and reach it through Self.
class CheckSequenceTest : public RunFixture, public testing::WithParamInterface<CheckCase> {
public:
    const RunTempDir& Dir() const { return m_dir; }
};

TEST_P(CheckSequenceTest, StopsAtTheFirstFailedCheck)
{
    const CheckCase& c = GetParam();
    c.arrange(*this, m_values, m_desktop);
    // Read before the run so the comparison below also holds when the case removes or never made
    // the input: a missing file reads as an empty optional on both sides.
    const std::optional<std::string> input = ReadFile(m_dir / "in.mot");

    EXPECT_EQ(Run(), c.completed);

    // An exact list, so a case that expects one message also proves the run stopped at that check
    // and showed nothing from a later one.
    EXPECT_EQ(m_desktop.m_messages, c.messages);
    // Only the converter's own output replaces the old one: no check empties it.
    EXPECT_EQ(ReadFile(m_dir / "out.txt"), kOldOutput);
    // user.prm is written only once every check has passed; in ParameterFileCannotBeMade it is a
    // directory, so is_regular_file gives false there as well.
    EXPECT_EQ(fs::is_regular_file(ParameterPath()), c.parameterFile);
    EXPECT_EQ(ReadFile(m_dir / "in.mot"), input) << "the input must never change";
    // Commands run exactly when the run completes: a refused run starts neither the converter nor
    // sort.
    EXPECT_EQ(m_commands.m_commands.empty(), !c.completed);
}

// The downcast is valid only because each arrange is called from CheckSequenceTest with *this;
// calling one from another fixture would be undefined behaviour.
CheckSequenceTest* Self(RunFixture& f) { return static_cast<CheckSequenceTest*>(&f); }

// The arrangement that changes nothing: the fixture's output exists and is not browsed, so the
// overwrite question comes and its default answer lets the run go through.
void Nothing(RunFixture&, DumpValues&, FakeRunDesktop&) {}

// The last argument names each instantiation after its label, so a failure reads as
// Checks/CheckSequenceTest.StopsAtTheFirstFailedCheck/InputMissing rather than by index.
INSTANTIATE_TEST_SUITE_P(Checks, CheckSequenceTest, testing::Values(
    CheckCase{"InputMissing",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  // A name that does not exist; the check fails before anything about the file's
                  // kind is read.
                  v.m_strInputFile = Self(f)->Dir() / "missing.mot";
              },
              {kInputError}, false, false},
    CheckCase{"InputNameEmpty",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) { v.m_strInputFile.clear(); },
              {kInputError}, false, false},
    CheckCase{"InputIsADirectory",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  // A directory exists but is no input file, so it gets the same message as a
                  // missing one.
                  v.m_strInputFile = Self(f)->Dir().Path();
              },
              {kInputError}, false, false},
    CheckCase{"InputEmpty",
              [](RunFixture& f, DumpValues&, FakeRunDesktop&) {
                  // An empty input exists, so it passes the input check and fails only at the
                  // kind, which is judged on its first byte.
                  WriteFile(Self(f)->Dir() / "in.mot", "");
              },
              {kKindError}, false, false},
    CheckCase{"InputStartsWithLowerCaseS",
              [](RunFixture& f, DumpValues&, FakeRunDesktop&) {
                  // The kind test is case-sensitive: only an upper-case 'S' starts S-records.
                  WriteFile(Self(f)->Dir() / "in.mot", "s00600004142433\r\n");
              },
              {kKindError}, false, false},
    CheckCase{"InputStartsWithBlank",
              [](RunFixture& f, DumpValues&, FakeRunDesktop&) {
                  // One blank before a sound file is enough: the first byte itself must be 'S' or
                  // ':', with nothing skipped.
                  WriteFile(Self(f)->Dir() / "in.mot", " " + kSRecordInput);
              },
              {kKindError}, false, false},
    CheckCase{"InputStartsWithByteOrderMark",
              [](RunFixture& f, DumpValues&, FakeRunDesktop&) {
                  // A UTF-8 byte-order mark before Intel HEX is not skipped either, so the first
                  // byte is not ':'.
                  WriteFile(Self(f)->Dir() / "in.mot", "\xEF\xBB\xBF" + kIntelHexInput);
              },
              {kKindError}, false, false},
    CheckCase{"OutputSameTextAsInput",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  // Same text in both fields: refused before the overwrite question could empty
                  // the input.
                  v.m_strOutputFile = v.m_strInputFile;
              },
              {kSameFile}, false, false},
    CheckCase{"DerivedNameIsTheInput",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  // With m_strOutputExt "mot" the name derived from in.mot is in.mot itself, which
                  // the same-file check catches like a typed one.
                  v.m_bSameAsInput = 1;
                  v.m_strOutputExt = "mot";
              },
              {kSameFile}, false, false},
    CheckCase{"OutputIsTheInputSpeltOtherwise",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  // The directory is made so that sub/.. resolves on disk; the check must see
                  // through the spelling to the input.
                  fs::create_directory(Self(f)->Dir() / "sub");
                  v.m_strOutputFile = Self(f)->Dir() / "sub/../in.mot";
              },
              {kSameFile}, false, false},
    CheckCase{"OutputIsAHardLinkToTheInput",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  // A second name for the same file: only a comparison by file identity, not by
                  // path text, tells these apart.
                  fs::create_hard_link(Self(f)->Dir() / "in.mot", Self(f)->Dir() / "link.txt");
                  v.m_strOutputFile = Self(f)->Dir() / "link.txt";
                  v.m_strBrowsedOutput = v.m_strOutputFile;  // no question to save it
              },
              {kSameFile}, false, false},
    CheckCase{"OverwriteCancelled",
              [](RunFixture&, DumpValues&, FakeRunDesktop& p) {
                  // Cancel ends the run right after the question: no parameter file, no commands,
                  // output untouched.
                  p.m_answers = {Answer::Cancel};
              },
              {kOverwrite}, false, false},
    CheckCase{"OverwriteAgreed", Nothing, {kOverwrite}, true, true},
    CheckCase{"BrowsedOutputAsksNothing",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  // A browsed output was already confirmed in the file dialog, so an existing file
                  // raises no question.
                  v.m_strBrowsedOutput = v.m_strOutputFile;
              },
              {}, true, true},
    CheckCase{"OutputIsADirectory",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  // A directory as output is refused with the output message before any writing.
                  v.m_strOutputFile = Self(f)->Dir().Path();
              },
              {kOutputError}, false, false},
    CheckCase{"OutputDirectoryMissing",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  // A file in a directory that does not exist cannot be made, so the run refuses
                  // it up front.
                  v.m_strOutputFile = Self(f)->Dir() / "missing/out.txt";
              },
              {kOutputError}, false, false},
    CheckCase{"OutputNameEmpty",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) { v.m_strOutputFile.clear(); },
              {kOutputError}, false, false},
    CheckCase{"LineFormatEmpty",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  // The browsed output skips the overwrite question, so the empty line format is
                  // the first check to fail.
                  v.m_strBrowsedOutput = v.m_strOutputFile;
                  v.m_strLineFormat.clear();
              },
              {kNoFormat}, false, false},
    CheckCase{"FillerEmpty",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  v.m_strBrowsedOutput = v.m_strOutputFile;
                  // An empty filler gives no byte value, so it is refused.
                  v.m_strFiller.clear();
              },
              {kFillerError}, false, false},
    CheckCase{"FillerTooLong",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  v.m_strBrowsedOutput = v.m_strOutputFile;
                  // Three digits cannot be one byte: the filler holds at most two hex digits.
                  v.m_strFiller = "123";
              },
              {kFillerError}, false, false},
    CheckCase{"FillerNotHex",
              [](RunFixture&, DumpValues& v, FakeRunDesktop&) {
                  v.m_strBrowsedOutput = v.m_strOutputFile;
                  // Two characters but not both hex digits.
                  v.m_strFiller = "0x";
              },
              {kFillerError}, false, false},
    CheckCase{"ParameterFileCannotBeMade",
              [](RunFixture& f, DumpValues& v, FakeRunDesktop&) {
                  v.m_strBrowsedOutput = v.m_strOutputFile;
                  // A directory where user.prm must go: every check passes, then the parameter
                  // file cannot be written.
                  fs::create_directory(Self(f)->Dir() / "user.prm");
              },
              {kParameterError}, false, false}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.label; });

// A run whose input is one of the run's own files for user "user": the run writes over those
// files, so it must refuse such an input; refusal is the one message expected, or none when the
// run may go on.
struct OwnFileCase {
    const char* label;
    std::string inputName;  // in the start-up directory, user "user"
    int32_t sort;
    std::optional<Message> refusal;  // none: the run goes through
};

void PrintTo(const OwnFileCase& c, std::ostream* os) { *os << c.label; }

class OwnFileTest : public RunFixture, public testing::WithParamInterface<OwnFileCase> {};

// The parameter file and the sort file are written over by every run.
TEST_P(OwnFileTest, NeverWritesOverTheInput)
{
    // The input takes the name under test and sound contents, so only the clash with the run's own
    // file can stop it.
    const std::string input = m_dir / GetParam().inputName;
    WriteFile(input, kSRecordInput);
    m_values.m_strInputFile = input;
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    // 1 makes the run use user.txt as the sort file; with 0 that name is free to be an input.
    m_values.m_bSortOutput = GetParam().sort;

    EXPECT_EQ(Run(), !GetParam().refusal);

    // A refused run shows only the message and leaves both the input and the old output as they
    // were.
    if (GetParam().refusal) {
        // The message names the file the input clashes with.
        EXPECT_EQ(m_desktop.m_messages, std::vector<Message>{*GetParam().refusal});
        EXPECT_EQ(ReadFile(input), kSRecordInput);
        EXPECT_EQ(ReadFile(m_dir / "out.txt"), kOldOutput);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, OwnFileTest, testing::Values(
    OwnFileCase{"ParameterFile", "user.prm", 0, kSameAsParameterFile},
    OwnFileCase{"ParameterFileWhenSorting", "user.prm", 1, kSameAsParameterFile},
    OwnFileCase{"SortFileWhenSorting", "user.txt", 1, kSameAsSortFile},
    OwnFileCase{"SortFileUnused", "user.txt", 0, std::nullopt}),
    [](const testing::TestParamInfo<OwnFileCase>& info) { return info.param.label; });

// The filler "f" is normalised to "0F" before the parameter file fails, and m_values keeps it, so
// the dialog shows it even though the run stopped.
TEST_F(RunFixture, ParameterFileFailureKeepsTheNormalisedFiller)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_strFiller = "f";
    fs::create_directory(ParameterPath());
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_values.m_strFiller, "0F");
}

// Normalisation comes before the hex check: "g" becomes "0G" in m_values although it is then
// refused.
TEST_F(RunFixture, RefusedFillerIsLeftPaddedAndUpperCased)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_strFiller = "g";
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_values.m_strFiller, "0G");
}

// The input out.mot with extension txt derives out.txt, which exists and so raises the overwrite
// question; after Cancel m_values still holds the derived name while the file keeps its old text.
TEST_F(RunFixture, CancelledOverwriteKeepsTheDerivedName)
{
    m_values.m_bSameAsInput = 1;
    m_values.m_strOutputExt = "txt";
    m_values.m_strInputFile = m_dir / "out.mot";
    WriteFile(m_dir / "out.mot", kSRecordInput);
    m_desktop.m_answers = {Answer::Cancel};
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_values.m_strOutputFile, m_dir / "out.txt");
    EXPECT_EQ(ReadFile(m_dir / "out.txt"), kOldOutput);
}

// An input path under the temporary directory and the full output name the derivation must give
// for it.
struct DeriveCase {
    const char* label;
    std::string inputName;  // under the temp directory
    std::string outputName;
};

void PrintTo(const DeriveCase& c, std::ostream* os) { *os << c.label; }

class DerivedOutputTest : public RunFixture, public testing::WithParamInterface<DeriveCase> {};

// Parent directories are made first so nested inputs such as old.dir/prog can be written.
TEST_P(DerivedOutputTest, ReplacesTheOutputName)
{
    fs::create_directories(fs::path(m_dir / GetParam().inputName).parent_path());
    WriteFile(m_dir / GetParam().inputName, kSRecordInput);
    m_values.m_strInputFile = m_dir / GetParam().inputName;
    m_values.m_bSameAsInput = 1;
    m_values.m_strOutputExt = "txt";

    EXPECT_TRUE(Run());
    EXPECT_EQ(m_values.m_strOutputFile, m_dir / GetParam().outputName);
    // With the fake runner nothing else writes, so the derived output reads back as an empty file.
    EXPECT_EQ(ReadFile(m_dir / GetParam().outputName), "");
}

INSTANTIATE_TEST_SUITE_P(Names, DerivedOutputTest, testing::Values(
    DeriveCase{"Extension", "prog.mot", "prog.txt"},
    DeriveCase{"NoExtension", "prog", "prog.txt"},
    DeriveCase{"DotInADirectoryOnly", "old.dir/prog", "old.txt"}),
    [](const testing::TestParamInfo<DeriveCase>& info) { return info.param.label; });

// The current directory is the process's; the test puts it back.
class WorkingDirectory {
public:
    // Saves the process's current directory and switches to path; fs::current_path throws if it
    // cannot switch.
    explicit WorkingDirectory(const std::string& path) : m_saved(fs::current_path())
    {
        fs::current_path(path);
    }
    // Puts the directory back on every exit from the test, including a failed assertion, so later
    // tests see the usual one.
    ~WorkingDirectory() { fs::current_path(m_saved); }

private:
    fs::path m_saved;
};

// From work, "../in.mot" with extension "dump" must derive the full, normalised path
// m_dir/in.dump, with no relative part left, because the comparison is on the text.
TEST_F(RunFixture, RelativeInputDerivesAFullPath)
{
    fs::create_directory(m_dir / "work");
    const WorkingDirectory cwd(m_dir / "work");
    m_values.m_strInputFile = "../in.mot";
    m_values.m_bSameAsInput = 1;
    m_values.m_strOutputExt = "dump";

    EXPECT_TRUE(Run());
    EXPECT_EQ(m_values.m_strOutputFile, m_dir / "in.dump");
    EXPECT_TRUE(fs::exists(m_dir / "in.dump"));
}

struct CommandCase {
    const char* label;
    std::string input;
    int32_t sort;
    bool viaSortFile;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.label; }

class CommandTest : public RunFixture, public testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, RunsTheConverterAndSortWhenAsked)
{
    WriteFile(m_dir / "in.mot", GetParam().input);
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bSortOutput = GetParam().sort;

    EXPECT_TRUE(Run());

    const std::string d = m_dir.Path();
    std::vector<std::string> expected;
    if (GetParam().viaSortFile) {
        // The converter runs from the start-up directory with the input redirected in and its
        // output to user.txt, then sort reads user.txt into the real output.
        expected = {d + "/trelk_conv < " + d + "/in.mot > " + d + "/user.txt -p" + d + "/user.prm",
                    "/usr/bin/sort < " + d + "/user.txt > " + d + "/out.txt"};
    } else {
        expected = {d + "/trelk_conv < " + d + "/in.mot > " + d + "/out.txt -p" + d + "/user.prm"};
    }
    EXPECT_EQ(m_commands.m_commands, expected);
    // The desktop is busy while commands run and every busy call is undone afterwards, leaving
    // m_nBusy at 0.
    EXPECT_TRUE(m_commands.m_busyDuringCommands);
    EXPECT_EQ(m_desktop.m_nBusy, 0);
    EXPECT_TRUE(m_desktop.m_messages.empty());

    // The same commands in parts, for a platform that starts them itself.
    const std::string target = d + (GetParam().viaSortFile ? "/user.txt" : "/out.txt");
    // The same commands as program, arguments and redirections, one entry per command string
    // above, so sorting runs give two.
    ASSERT_EQ(m_commands.m_commandParts.size(), expected.size());
    const ShellCommand& convert = m_commands.m_commandParts[0];
    EXPECT_EQ(convert.program, d + "/trelk_conv");
    EXPECT_EQ(convert.arguments, std::vector<std::string>{"-p" + d + "/user.prm"});
    EXPECT_EQ(convert.input, d + "/in.mot");
    EXPECT_EQ(convert.output, target);
    if (GetParam().viaSortFile) {
        const ShellCommand& sort = m_commands.m_commandParts[1];
        EXPECT_EQ(sort.program, "/usr/bin/sort") << "the system's own sort, by its full path";
        EXPECT_TRUE(sort.arguments.empty());
        EXPECT_EQ(sort.input, target);
        EXPECT_EQ(sort.output, d + "/out.txt");
    }
}

// Only an S-record input with m_bSortOutput exactly 1 is sorted: the value 2 and Intel HEX with
// sorting asked both write the output directly.
INSTANTIATE_TEST_SUITE_P(Kinds, CommandTest, testing::Values(
    CommandCase{"SRecordSorted", kSRecordInput, 1, true},
    CommandCase{"SRecordUnsorted", kSRecordInput, 0, false},
    CommandCase{"SRecordSortValueNotOne", kSRecordInput, 2, false},
    CommandCase{"IntelHexSortAsked", kIntelHexInput, 1, false}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.label; });

// A space, a '$' and a quote in the paths: each word that needs it is wrapped in single quotes,
// and a quote inside becomes '\'' (close, escaped quote, reopen), so o'neil is written
// 'o'\''neil'.
TEST_F(RunFixture, PathsThatNeedQuotingAreQuoted)
{
    m_paths.m_strStartDir = m_dir / "start dir";
    m_paths.m_strUserName = "o'neil";
    fs::create_directory(m_paths.m_strStartDir);
    WriteFile(m_dir / "in $x.mot", kSRecordInput);
    m_values.m_strInputFile = m_dir / "in $x.mot";
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bSortOutput = 1;

    EXPECT_TRUE(Run());

    const std::string d = m_dir.Path();
    // Only the start-up directory part of the converter's path is quoted; plain words such as
    // /usr/bin/sort and the output path stay bare.
    const std::vector<std::string> expected = {
        "'" + d + "/start dir'/trelk_conv < '" + d + "/in $x.mot' > '" + d +
            "/start dir/o'\\''neil.txt' -p'" + d + "/start dir/o'\\''neil.prm'",
        "/usr/bin/sort < '" + d + "/start dir/o'\\''neil.txt' > " + d + "/out.txt"};
    EXPECT_EQ(m_commands.m_commands, expected);
}

// The statuses are consumed in order, one per command; commands is how many commands must have
// run.
struct StatusCase {
    const char* label;
    std::deque<int> statuses;        // of the converter, then of sort
    std::optional<Message> message;  // none: the run went through
    std::size_t commands;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.label; }

class CommandStatusTest : public RunFixture, public testing::WithParamInterface<StatusCase> {};

// A command that did not end well is reported; the output is then neither
// sorted nor opened, so a cut or empty file never passes for a dump.
TEST_P(CommandStatusTest, ReportsACommandThatDidNotEndWell)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bSortOutput = 1;
    m_values.m_bOpenOutput = 1;
    m_commands.m_statuses = GetParam().statuses;
    const std::optional<Message>& message = GetParam().message;

    // Run() is true only when no message was shown.
    EXPECT_EQ(Run(), !message);

    EXPECT_EQ(m_desktop.m_messages, message ? std::vector<Message>{*message} : std::vector<Message>{});
    // One command for every converter failure: sort never starts after a converter that did not
    // end with 0.
    EXPECT_EQ(m_commands.m_commands.size(), GetParam().commands) << "sort only after a converter that ended well";
    EXPECT_EQ(m_desktop.m_opened.size(), message ? 0u : 1u);
    // The busy state is undone on every path, including failures.
    EXPECT_EQ(m_desktop.m_nBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, CommandStatusTest, testing::Values(
    StatusCase{"BothEndedWell", {0, 0}, std::nullopt, 2},
    StatusCase{"ConverterNotExecutable", {126}, kNotStarted, 1},
    StatusCase{"ConverterNotFound", {127}, kNotStarted, 1},
    StatusCase{"NoShell", {CommandRunner::kShellNotRun}, kNotStarted, 1},
    StatusCase{"ConverterCouldNotWrite", {1}, kConverterFailed, 1},
    StatusCase{"ShellRedirectionFailed", {2}, kConverterFailed, 1},
    StatusCase{"ConverterKilled", {128 + 9}, kConverterFailed, 1},
    StatusCase{"SortNotFound", {0, 127}, kSortNotStarted, 2},
    StatusCase{"SortFailed", {0, 2}, kSortFailed, 2}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.label; });

// One fixture for three runs: m_opened is cleared each time, and any non-zero m_bOpenOutput, 2
// included, opens the output.
TEST_F(RunFixture, OpensTheOutputOnlyWhenAsked)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    for (int32_t open : {0, 1, 2}) {
        m_desktop.m_opened.clear();
        m_values.m_bOpenOutput = open;
        EXPECT_TRUE(Run());
        const std::vector<std::string> expected =
            open ? std::vector<std::string>{m_values.m_strOutputFile} : std::vector<std::string>{};
        EXPECT_EQ(m_desktop.m_opened, expected) << open;
    }
}

// The parameter file equals ParameterFile::Text of the values after the run, so it carries the
// normalised filler "0A", not the "a" typed.
TEST_F(RunFixture, WritesTheParameterFileFromTheValues)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_strFiller = "a";
    m_values.m_strGapText = "----";
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_values.m_strFiller, "0A");
    EXPECT_EQ(ReadFile(ParameterPath()), ParameterFile::Text(m_values));
    // Lines end in CR LF, and the filler line comes directly before the gap-text line.
    EXPECT_NE(ReadFile(ParameterPath())->find("\r\n-f=0A\r\n-G=----\r\n"), std::string::npos);
}


// A case whose output name is one of the program's own files; the lambda makes whatever the case
// needs under the start-up directory and returns the name to use.
struct OutputNameCase {
    const char* label;
    // Makes what the case needs in the start-up directory; returns the output.
    std::function<std::string(const RunTempDir&)> output;
    int32_t sort;
    std::optional<Message> refusal;  // none: the run goes through
};

void PrintTo(const OutputNameCase& c, std::ostream* os) { *os << c.label; }

class OutputNameTest : public RunFixture, public testing::WithParamInterface<OutputNameCase> {};

// The run's own files, the settings file and the converter are never the
// output, under any name and whether they exist yet or not: the run would
// empty them before they are read, or they would be written over the dump.
TEST_P(OutputNameTest, NeverWritesTheDumpOverTheProgramsOwnFiles)
{
    // The settings file exists in every case so that one can link to it and all can check it is
    // untouched.
    WriteFile(m_dir / "user.dat", "settings");
    m_values.m_strOutputFile = GetParam().output(m_dir);
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bSortOutput = GetParam().sort;
    // Read before the run, empty when absent, so a refusal can be shown to have written nothing to
    // user.prm.
    const std::optional<std::string> parameterFile = ReadFile(ParameterPath());

    EXPECT_EQ(Run(), !GetParam().refusal);

    if (GetParam().refusal) {
        EXPECT_EQ(m_desktop.m_messages, std::vector<Message>{*GetParam().refusal});
        EXPECT_TRUE(m_commands.m_commands.empty());
        EXPECT_EQ(ReadFile(ParameterPath()), parameterFile) << "refused before anything is written";
        EXPECT_EQ(ReadFile(m_dir / "user.dat"), "settings");
    }
}

INSTANTIATE_TEST_SUITE_P(Names, OutputNameTest, testing::Values(
    OutputNameCase{"ParameterFileNotThereYet",
                   [](const RunTempDir& d) { return d / "user.prm"; }, 0, kOutputIsParameterFile},
    OutputNameCase{"ParameterFile",
                   [](const RunTempDir& d) {
                       WriteFile(d / "user.prm", "-G=old\r\n");
                       return d / "user.prm";
                   },
                   0, kOutputIsParameterFile},
    OutputNameCase{"ParameterFileThroughADanglingLink",
                   [](const RunTempDir& d) {
                       fs::create_directory(d / "sub");
                       fs::create_symlink("../user.prm", d / "sub/link.txt");
                       return d / "sub/link.txt";
                   },
                   0, kOutputIsParameterFile},
    OutputNameCase{"SortFileWhenSorting", [](const RunTempDir& d) { return d / "user.txt"; }, 1,
                   kOutputIsSortFile},
    OutputNameCase{"SortFileSpeltOtherwise",
                   [](const RunTempDir& d) {
                       fs::create_directory(d / "sub");
                       return d / "sub/../user.txt";
                   },
                   1, kOutputIsSortFile},
    OutputNameCase{"SortFileUnused", [](const RunTempDir& d) { return d / "user.txt"; }, 0,
                   std::nullopt},
    OutputNameCase{"SettingsFile", [](const RunTempDir& d) { return d / "user.dat"; }, 0,
                   kOutputIsSettingsFile},
    OutputNameCase{"SettingsFileByHardLink",
                   [](const RunTempDir& d) {
                       fs::create_hard_link(d / "user.dat", d / "other.txt");
                       return d / "other.txt";
                   },
                   0, kOutputIsSettingsFile},
    OutputNameCase{"Converter", [](const RunTempDir& d) { return d / "trelk_conv"; }, 0,
                   kOutputIsConverter},
    OutputNameCase{"AnotherUsersFiles", [](const RunTempDir& d) { return d / "other.prm"; }, 1,
                   std::nullopt}),
    [](const testing::TestParamInfo<OutputNameCase>& info) { return info.param.label; });

// user.mot with extension prm derives user.prm; the derived name is checked like a typed one, and
// nothing is created.
TEST_F(RunFixture, DerivedOutputThatIsTheParameterFileIsRefused)
{
    WriteFile(m_dir / "user.mot", kSRecordInput);
    m_values.m_strInputFile = m_dir / "user.mot";
    m_values.m_bSameAsInput = 1;
    m_values.m_strOutputExt = "prm";
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_desktop.m_messages, std::vector<Message>{kOutputIsParameterFile});
    EXPECT_FALSE(fs::exists(ParameterPath()));
}

// A bare relative name resolves against the current directory, here the start-up directory, so it
// names the converter and is refused before the file is made.
TEST_F(RunFixture, RelativeOutputNamingTheConverterIsRefused)
{
    const WorkingDirectory cwd(m_dir.Path());
    m_values.m_strOutputFile = "trelk_conv";
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_desktop.m_messages, std::vector<Message>{kOutputIsConverter});
    EXPECT_FALSE(fs::exists(m_dir / "trelk_conv"));
}

// A string field of DumpValues, chosen by pointer to member so one test covers every field, the
// value to put there, and the expected message text, or none when the run passes.
struct LengthCase {
    const char* label;
    std::string DumpValues::*field;
    std::string value;
    std::optional<std::string> refusal;  // none: the run goes through
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.label; }

class LineLengthTest : public RunFixture, public testing::WithParamInterface<LengthCase> {};

// The converter stops reading its parameter file at a line longer than 511
// bytes and would make the dump with its own defaults: such a run is
// refused, judged on the bytes written (UTF-8 here), naming the field.
TEST_P(LineLengthTest, RefusesALineTheConverterWouldNotRead)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    // Set through the member pointer, so the same test can reach any string field of m_values.
    m_values.*GetParam().field = GetParam().value;

    EXPECT_EQ(Run(), !GetParam().refusal);

    if (GetParam().refusal) {
        EXPECT_EQ(m_desktop.m_messages, (std::vector<Message>{{*GetParam().refusal, Box::Ok}}));
        EXPECT_FALSE(fs::exists(ParameterPath()));
        EXPECT_TRUE(m_commands.m_commands.empty());
    } else {
        // On success the value appears whole in a parameter line, between its "=" and CR LF.
        EXPECT_NE(ReadFile(ParameterPath())->find("=" + GetParam().value + "\r\n"), std::string::npos);
    }
}

// Joins times copies of text; zero or fewer gives an empty string.
std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

INSTANTIATE_TEST_SUITE_P(Lines, LineLengthTest, testing::Values(
    LengthCase{"LineFormat630", &DumpValues::m_strLineFormat, std::string(630, 'x'),
               "書式制御文字列が長すぎます！"},
    LengthCase{"LineFormatLongest", &DumpValues::m_strLineFormat, std::string(508, 'x'), std::nullopt},
    LengthCase{"LineFormatOneOver", &DumpValues::m_strLineFormat, std::string(509, 'x'),
               "書式制御文字列が長すぎます！"},
    LengthCase{"GapTextInMultibyteCharacters", &DumpValues::m_strGapText, Repeat("あ", 170),
               "アドレスに隔たりがある時の表示が長すぎます！"},
    LengthCase{"S0Longest", &DumpValues::m_strS0Format, std::string(507, 's'), std::nullopt},
    LengthCase{"S9OneOver", &DumpValues::m_strS9Format, std::string(508, 's'),
               "Ｓ９レコード出力書式が長すぎます！"},
    LengthCase{"H05OneOver", &DumpValues::m_strH05Format, std::string(507, 'h'),
               "０５レコード出力書式が長すぎます！"}),
    [](const testing::TestParamInfo<LengthCase>& info) { return info.param.label; });

// Two fields are too long, yet only the S9 format is named: the fields are checked in a fixed
// order in which it comes before H01, and the run stops at the first.
TEST_F(RunFixture, NamesTheFirstFieldThatIsTooLong)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_strH01Format = std::string(600, '1');
    m_values.m_strS9Format = std::string(600, '9');
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_desktop.m_messages,
              (std::vector<Message>{{"Ｓ９レコード出力書式が長すぎます！", Box::Ok}}));
}

// An output name and execute bit, and whether the desktop must open the output.
struct OpenCase {
    const char* label;
    std::string outputName;
    bool executeBit;
    bool opened;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.label; }

class OpenOutputTest : public RunFixture, public testing::WithParamInterface<OpenCase> {};

// The dump's text column carries the load file's bytes: a type that the
// desktop would run instead of show is never opened, and the user is told.
TEST_P(OpenOutputTest, OpensOnlyTypesThatDoNotRun)
{
    // The output is made empty first, with its parent directories, so the execute bit can be set
    // on it.
    m_values.m_strOutputFile = m_dir / GetParam().outputName;
    fs::create_directories(fs::path(m_values.m_strOutputFile).parent_path());
    WriteFile(m_values.m_strOutputFile, "");
    if (GetParam().executeBit)
        fs::permissions(m_values.m_strOutputFile, fs::perms::owner_exec, fs::perm_options::add);
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bOpenOutput = 1;

    // Not opening the output is no failure of the run.
    EXPECT_TRUE(Run()) << "the dump itself is complete";

    EXPECT_EQ(m_desktop.m_opened, GetParam().opened ? std::vector<std::string>{m_values.m_strOutputFile}
                                                     : std::vector<std::string>{});
    EXPECT_EQ(m_desktop.m_messages,
              GetParam().opened ? std::vector<Message>{} : std::vector<Message>{kWouldRun});
}

// The extension test ignores case and the trailing dots and blanks Windows drops, so "in.bat. ."
// counts as .bat; a dot in a directory name is no extension here, and the execute bit refuses even
// a .txt.
INSTANTIATE_TEST_SUITE_P(Types, OpenOutputTest, testing::Values(
    OpenCase{"Text", "out.txt", false, true},
    OpenCase{"NoExtension", "dump", false, true},
    OpenCase{"DotInTheDirectoryOnly", "dir.bat/dump", false, true},
    OpenCase{"BatchFile", "in.bat", false, false},
    OpenCase{"BatchFileInCapitals", "IN.BAT", false, false},
    OpenCase{"BatchFileWithTheDotsWindowsDrops", "in.bat. .", false, false},
    OpenCase{"CommandScript", "in.cmd", false, false},
    OpenCase{"ScriptHost", "in.vbs", false, false},
    OpenCase{"HtmlApplication", "in.hta", false, false},
    OpenCase{"Shortcut", "in.lnk", false, false},
    OpenCase{"WindowsProgram", "in.exe", false, false},
    OpenCase{"DesktopLauncher", "in.desktop", false, false},
    OpenCase{"ShellScript", "in.sh", false, false},
    OpenCase{"ExecuteBitSet", "out.txt", true, false}),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.label; });

// Given relative and starting with '-', the output is opened by its full path, so the opener never
// gets an argument beginning with '-'.
TEST_F(RunFixture, RelativeOutputIsOpenedByItsFullPath)
{
    const WorkingDirectory cwd(m_dir.Path());
    m_values.m_strOutputFile = "-out.txt";
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bOpenOutput = 1;
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_desktop.m_opened, std::vector<std::string>{m_dir / "-out.txt"})
        << "never a word the opener could read as an option";
}

// An opener that cannot start is reported, yet the run still counts as done because the dump is
// written.
TEST_F(RunFixture, OpenerThatCannotStartIsReported)
{
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    m_values.m_bOpenOutput = 1;
    m_desktop.m_bOpenerStarts = false;
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_desktop.m_messages, std::vector<Message>{kNotOpened});
}


// A case that puts a FIFO or device where a run's file goes, and the message that must be shown.
struct SpecialFileCase {
    const char* label;
    std::function<void(const RunTempDir&, DumpValues&)> arrange;
    Message message;
};

void PrintTo(const SpecialFileCase& c, std::ostream* os) { *os << c.label; }

class SpecialFileTest : public RunFixture, public testing::WithParamInterface<SpecialFileCase> {};

// Makes a FIFO with owner read and write only; mkfifo gives 0 on success and the path is printed
// if it fails.
void MakeFifo(const std::string& path)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// A FIFO or a device is no file for a run: opening one for the checks or
// the shell's redirections would wait for ever (a FIFO without a writer or
// a reader) and freeze the dialog. Each is refused with the message of the
// file it stands for, at once.
TEST_P(SpecialFileTest, RefusesWhatIsNotARegularFile)
{
    // The browsed output skips the overwrite question, so the output checks themselves must refuse
    // the special file; one case clears it to reach the question first.
    m_values.m_strBrowsedOutput = m_values.m_strOutputFile;
    GetParam().arrange(m_dir, m_values);

    EXPECT_FALSE(Run());

    EXPECT_EQ(m_desktop.m_messages, std::vector<Message>{GetParam().message});
    // Refused before any command, so no shell redirection ever opens the special file.
    EXPECT_TRUE(m_commands.m_commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, testing::Values(
    SpecialFileCase{"InputIsAFifo",
                    [](const RunTempDir& d, DumpValues& v) {
                        MakeFifo(d / "fifo.mot");
                        v.m_strInputFile = d / "fifo.mot";
                    },
                    kInputError},
    SpecialFileCase{"InputIsADevice",
                    [](const RunTempDir&, DumpValues& v) { v.m_strInputFile = "/dev/zero"; },
                    kInputError},
    SpecialFileCase{"OutputIsAFifo",
                    [](const RunTempDir& d, DumpValues& v) {
                        MakeFifo(d / "fifo.txt");
                        v.m_strOutputFile = d / "fifo.txt";
                    },
                    kOutputError},
    SpecialFileCase{"OutputIsAFifoNotBrowsed",
                    [](const RunTempDir& d, DumpValues& v) {
                        MakeFifo(d / "fifo.txt");
                        v.m_strOutputFile = d / "fifo.txt";
                        v.m_strBrowsedOutput.clear();  // the overwrite check looks at it first
                    },
                    kOutputError},
    SpecialFileCase{"OutputIsALinkToAFifo",
                    [](const RunTempDir& d, DumpValues& v) {
                        // A symbolic link to a FIFO: the check follows the link and judges what it
                        // points to.
                        MakeFifo(d / "fifo");
                        fs::create_symlink(d / "fifo", d / "link.txt");
                        v.m_strOutputFile = d / "link.txt";
                    },
                    kOutputError},
    SpecialFileCase{"OutputIsADevice",
                    [](const RunTempDir&, DumpValues& v) { v.m_strOutputFile = "/dev/null"; },
                    kOutputError},
    SpecialFileCase{"SortFileIsAFifo",
                    [](const RunTempDir& d, DumpValues& v) {
                        // With sorting on, user.txt is the sort file; a FIFO there gets the
                        // sort-file message, not the output one.
                        MakeFifo(d / "user.txt");
                        v.m_bSortOutput = 1;
                    },
                    kSortFileError},
    SpecialFileCase{"ParameterFileIsAFifo",
                    [](const RunTempDir& d, DumpValues&) { MakeFifo(d / "user.prm"); },
                    kParameterError}),
    [](const testing::TestParamInfo<SpecialFileCase>& info) { return info.param.label; });

} // namespace
