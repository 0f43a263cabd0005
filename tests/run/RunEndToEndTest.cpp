// Whole runs on the desktop side: message boxes of the real desktop,
// answered through the toolkit's test hook, the real shell and the built
// converter in a temporary start-up directory, and the Execute button of
// the main dialog. Only the open step is stubbed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>


#include "values/AppPaths.h"
#include "dialog/CDumpDialog.h"
#include "run/CommandShell.h"
#include "run/ConversionRun.h"
#include "wxgtk/DumpDialogWindow.h"
#include "values/DumpValues.h"
#include "FileSizeLimit.h"
#include "RunTestFiles.h"
#include "wxgtk/WxRunDesktop.h"

namespace fs = std::filesystem;

namespace {

// What a message box showed, for checks after the run.
struct ShownBox {
    std::string text;
    std::string caption;
    long style = 0;
};

// Answers one message box and notes what it showed.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    // Keeps a pointer to the caller's ShownBox, which the box writes into when it is shown, so
    // that ShownBox must outlive the wxTEST_DIALOG call that uses this expectation.
    ExpectMessage(int answer, ShownBox& shown) : m_answer(answer), m_shown(&shown) {}

protected:
    // The toolkit's test hook calls this in place of showing the modal box: it copies message,
    // title and style as UTF-8 and hands back m_answer as the result of ShowModal. It is const, so
    // it writes through the stored pointer rather than into a member.
    int OnInvoked(wxMessageDialog* box) const override
    {
        m_shown->text = box->GetMessage().utf8_str();
        m_shown->caption = box->GetTitle().utf8_str();
        m_shown->style = box->GetMessageDialogStyle();
        return m_answer;
    }

private:
    // The id returned as the box's result, such as wxID_OK, wxID_CANCEL or wxID_CLOSE; the run
    // treats wxID_CLOSE like a refusal.
    int m_answer;
    ShownBox* m_shown;
};

// The desktop as it is, but opening a document is only noted.
class NoOpenDesktop : public WxRunDesktop {
public:
    // Passes nullptr as the first constructor argument, as every WxRunDesktop in this file does.
    NoOpenDesktop() : WxRunDesktop(nullptr) {}
    // Records the path and reports success, so nothing is launched and a test can check that the
    // run asked to open exactly its output, once.
    bool OpenDocument(const std::string& path) override
    {
        m_opened.push_back(path);
        return true;
    }
    // One entry per open request, in order; empty means the run never reached the open step.
    std::vector<std::string> m_opened;
};

// The dump of kSRecordInput as the converter writes it: header line, one 16-byte data line filled
// with FF, then the start address, each ending in CRLF.
const std::string kSRecordDump =
    "Header Information : \"ABC\"\r\n"
    "00001000 : FFFFFFFF FF414243 44FFFFFF FFFFFFFF : .....ABCD.......\r\n"
    "Starting Execution Address : 00000000\r\n";
// The same lines sorted as text: "0" sorts before "H", and "H" before "S", so the data line moves
// to the top.
const std::string kSRecordDumpSorted =
    "00001000 : FFFFFFFF FF414243 44FFFFFF FFFFFFFF : .....ABCD.......\r\n"
    "Header Information : \"ABC\"\r\n"
    "Starting Execution Address : 00000000\r\n";
// This order is not text-sorted, and the case that uses it expects no sort file, so with Intel HEX
// input a sort request leaves the dump as the converter wrote it.
const std::string kIntelHexDump =
    "End Record\r\n"
    "00000010 : 41424344 FFFFFFFF FFFFFFFF FFFFFFFF : ABCD............\r\n";

// The parameter file every good run writes as <user>.prm, one option per CRLF line: the line
// format with its printf placeholders for the address, the 16 bytes and the text column, the
// filler FF, an empty -G, and the S-record and Intel HEX record formats.
const std::string kDefaultParameters =
    "-F=%08X : %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X : %-16s\r\n"
    "-f=FF\r\n"
    "-G=\r\n"
    "-S0=Header Information : \"%s\"\r\n"
    "-S9=Starting Execution Address : %08X\r\n"
    "-H01=End Record\r\n"
    "-H02=Extended Segment Address Record : %04X\r\n"
    "-H03=Start Segment Address Record : %04X %04X\r\n"
    "-H04=Extended Linear Address Record : %04X\r\n"
    "-H05=Start Linear Address Record : %04X\r\n";

// A start-up directory holding the built converter, named as given.
class StartDirectory {
public:
    // Links the built converter into the new directory under the name trelk_conv; withConverter
    // false gives the start-up directory the run cannot start a converter from.
    explicit StartDirectory(const std::string& name, bool withConverter = true) : m_dir(name)
    {
        if (withConverter)
            fs::create_symlink(TRELK_CONV_PATH, m_dir / "trelk_conv");
    }
    // Path is the start-up directory handed to AppPaths and made current; Base is the root the
    // naming test searches for stray files.
    const std::string& Path() const { return m_dir.Path(); }
    const std::string& Base() const { return m_dir.Base(); }
    // Yields the path of name inside the directory as a string, used for inputs, outputs, the
    // parameter file and the sort file.
    std::string operator/(const std::string& name) const { return m_dir / name; }

private:
    RunTempDir m_dir;
};

// Walks the whole tree under root and stops at the first entry whose last path component equals
// name; fs::recursive_directory_iterator throws if root cannot be opened.
bool AnyFileNamed(const std::string& root, const std::string& name)
{
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename() == name)
            return true;
    return false;
}

// sort is copied into m_bSortOutput; sortFile tells whether <user>.txt is expected in the start-up
// directory after the run.
struct EndToEndCase {
    const char* label;
    std::string input;
    int32_t sort;
    std::string dump;
    bool sortFile;
};

// Prints only the label, so gtest reports name the case instead of printing its inputs.
void PrintTo(const EndToEndCase& c, std::ostream* os) { *os << c.label; }

struct NamingCase {
    const char* label;
    std::string dirName;   // start-up directory, also holds input and output
    std::string fileName;  // input and output files, before the extension
    std::string userName;
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.label; }

class EndToEndTest
    : public testing::TestWithParam<std::tuple<EndToEndCase, NamingCase>> {};

TEST_P(EndToEndTest, WritesTheDumpAndTheParameterFile)
{
    const auto& [kind, naming] = GetParam();
    const StartDirectory start(naming.dirName);
    // The user name decides the parameter and sort file names, checked below as <user>.prm and
    // <user>.txt in the start-up directory.
    const AppPaths paths{start.Path(), naming.userName};
    DumpValues values;
    // The output is expected next to the input with the same base name and extension lst, so names
    // with blanks, quotes, shell syntax, newlines or non-UTF-8 bytes all pass through the input,
    // the output and the user-named files.
    values.m_strInputFile = start / (naming.fileName + ".mot");
    values.m_strOutputExt = "lst";
    values.m_bSortOutput = kind.sort;
    values.m_bOpenOutput = 1;
    WriteFile(values.m_strInputFile, kind.input);
    // Saved so the current directory can be restored before any assertion; an ASSERT that returns
    // early would otherwise leave later tests in a deleted temporary directory.
    const fs::path cwd = fs::current_path();
    fs::current_path(start.Path());  // where an injected relative command would leave its mark
    NoOpenDesktop desktop;
    CommandShell shell;

    const bool completed = ConversionRun(values, paths, desktop, shell).Execute();

    fs::current_path(cwd);
    ASSERT_TRUE(completed);
    const std::string output = start / (naming.fileName + ".lst");
    EXPECT_EQ(values.m_strOutputFile, output);
    EXPECT_EQ(ReadFile(output), kind.dump);
    // The same for every case, since only the sort and open flags differ from the defaults.
    EXPECT_EQ(ReadFile(start / (naming.userName + ".prm")), kDefaultParameters);
    EXPECT_EQ(fs::exists(start / (naming.userName + ".txt")), kind.sortFile);
    // The input file must be left unchanged.
    EXPECT_EQ(ReadFile(values.m_strInputFile), kind.input);
    EXPECT_EQ(desktop.m_opened, std::vector<std::string>{output});
    // No file named pwned anywhere under the base: none of the touch commands hidden in the names
    // was run, whether in the start-up directory made current above or elsewhere.
    EXPECT_FALSE(AnyFileNamed(start.Base(), "pwned"));
}

// Combine runs every content kind with every naming case: 3 times 8 gives 24 runs.
INSTANTIATE_TEST_SUITE_P(Runs, EndToEndTest, testing::Combine(
    testing::Values(
        EndToEndCase{"SRecordUnsorted", kSRecordInput, 0, kSRecordDump, false},
        EndToEndCase{"SRecordSorted", kSRecordInput, 1, kSRecordDumpSorted, true},
        EndToEndCase{"IntelHexSortAsked", kIntelHexInput, 1, kIntelHexDump, false}),
    testing::Values(
        NamingCase{"PlainNames", "", "prog", "alice"},
        NamingCase{"Blanks", "start dir", "my prog", "bob smith"},
        NamingCase{"Quotes", "it's \"here\"", "o'neil \"x\"", "d'arcy"},
        NamingCase{"Expansions", "$HOME `touch pwned` $(touch pwned)", "$(touch pwned)", "$USER"},
        NamingCase{"CommandSeparators", "a;touch pwned;b", "x & touch pwned | y", "u;touch pwned"},
        NamingCase{"Newline", "line\ntouch pwned;x", "two\nlines", "new\nline"},
        NamingCase{"Japanese", "変換 作業", "プログラム", "ユーザー"},
        // A Linux name is any bytes: these are no UTF-8.
        NamingCase{"NotUtf8", "start\xFF", "prog\xFE\x80", "user\xFF"})));

// Runs a conversion that must end in one message box, answered with OK;
// returns its text.
std::string RefusedRunMessage(DumpValues& values, const StartDirectory& start, RunDesktop& desktop)
{
    // The user name is "u", so the files checked by callers are u.prm and u.txt in the start-up
    // directory.
    CommandShell shell;
    ShownBox shown;
    // Starts true so that EXPECT_FALSE shows Execute really returned false rather than being
    // skipped.
    bool completed = true;
    wxTEST_DIALOG(completed = ConversionRun(values, {start.Path(), "u"}, desktop, shell).Execute(),
                  ExpectMessage(wxID_OK, shown));
    EXPECT_FALSE(completed);
    return shown.text;
}

TEST(EndToEndStart, MissingConverterIsReported)
{
    // Built without the converter link, so starting the converter fails.
    const StartDirectory start("", false);
    DumpValues values;
    values.m_strInputFile = start / "prog.mot";
    WriteFile(values.m_strInputFile, kSRecordInput);
    values.m_bSortOutput = 1;
    values.m_bOpenOutput = 1;
    NoOpenDesktop desktop;

    EXPECT_EQ(RefusedRunMessage(values, start, desktop), "変換プログラムを起動できません！");
    // Comparing the optional with "" expects prog.txt to exist and be empty; a missing file would
    // not compare equal.
    EXPECT_EQ(ReadFile(start / "prog.txt"), "");
    EXPECT_TRUE(desktop.m_opened.empty());
}

// What to change from a good run: start-up directory, values.
using Arrange = void (*)(const StartDirectory&, DumpValues&);

// arrange alters one thing in a good run; answer is given to the box; output is prog.txt's content
// afterwards; parameterFile tells whether u.prm exists as a regular file.
struct BoxCase {
    const char* label;
    Arrange arrange;
    int answer;
    std::string text;
    long style;
    std::optional<std::string> output;  // prog.txt after the run
    bool parameterFile;
    bool completed;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.label; }

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

// Each case starts from a good run whose output prog.txt already holds "kept", so unchanged
// content proves nothing was written over it.
TEST_P(MessageBoxTest, ShowsTheBoxAndActsOnTheAnswer)
{
    const BoxCase& c = GetParam();
    const StartDirectory start("");
    DumpValues values;
    values.m_strInputFile = start / "prog.mot";
    WriteFile(values.m_strInputFile, kSRecordInput);
    // An existing output makes the unchanged run stop at the overwrite question, which the three
    // Overwrite cases answer in turn.
    WriteFile(start / "prog.txt", "kept\r\n");
    c.arrange(start, values);
    NoOpenDesktop desktop;
    CommandShell shell;
    ShownBox shown;

    bool completed = false;
    wxTEST_DIALOG(completed = ConversionRun(values, {start.Path(), "u"}, desktop, shell).Execute(),
                  ExpectMessage(c.answer, shown));

    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.caption, "Trelk_Dump");
    // Only the button and icon bits are compared, so other style flags the run sets do not matter.
    EXPECT_EQ(shown.style & (wxOK | wxCANCEL | wxICON_MASK), c.style);
    EXPECT_EQ(ReadFile(start / "prog.txt"), c.output);
    EXPECT_EQ(fs::is_regular_file(start / "u.prm"), c.parameterFile);
}

constexpr long kOkBox = wxOK | wxICON_EXCLAMATION;
constexpr long kQuestionBox = wxOK | wxCANCEL | wxICON_EXCLAMATION;
const std::string kQuestion = "出力ファイルは存在します。上書きしますか？";

// Browsed: the Save dialog has asked, so the check under test comes first.
void Browsed(const StartDirectory& start, DumpValues& v)
{
    // With m_bSameAsInput at 0 the run takes m_strOutputFile as given instead of deriving it from
    // the input.
    v.m_bSameAsInput = 0;
    v.m_strOutputFile = start / "prog.txt";
    v.m_strBrowsedOutput = v.m_strOutputFile;
}

// The last argument names each instance by its label, as in
// Boxes/MessageBoxTest.ShowsTheBoxAndActsOnTheAnswer/InputMissing. Only OverwriteAgreed writes the
// dump and the parameter file and completes.
INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxTest, testing::Values(
    BoxCase{"InputMissing",
            [](const StartDirectory& s, DumpValues& v) { v.m_strInputFile = s / "none.mot"; },
            wxID_OK, "入力ファイルに誤りがあります！", kOkBox, "kept\r\n", false, false},
    BoxCase{"InputKind",
            [](const StartDirectory& s, DumpValues&) { WriteFile(s / "prog.mot", "s0\r\n"); },
            wxID_OK, "入力ファイルがＳレコードでもインテルHEXでもありません！", kOkBox, "kept\r\n",
            false, false},
    BoxCase{"SameFile",
            [](const StartDirectory&, DumpValues& v) { v.m_strOutputExt = "mot"; },
            wxID_OK, "入力ファイルと出力ファイルが同じです！", kOkBox, "kept\r\n", false, false},
    BoxCase{"OverwriteCancelled", [](const StartDirectory&, DumpValues&) {},
            wxID_CANCEL, kQuestion, kQuestionBox, "kept\r\n", false, false},
    BoxCase{"OverwriteClosed", [](const StartDirectory&, DumpValues&) {},
            wxID_CLOSE, kQuestion, kQuestionBox, "kept\r\n", false, false},
    BoxCase{"OverwriteAgreed", [](const StartDirectory&, DumpValues&) {},
            wxID_OK, kQuestion, kQuestionBox, kSRecordDump, true, true},
    BoxCase{"OutputCannotBeMade",
            [](const StartDirectory& s, DumpValues& v) {
                v.m_bSameAsInput = 0;
                // The directory missing does not exist, so the output cannot be created.
                v.m_strOutputFile = s / "missing/prog.txt";
            },
            wxID_OK, "出力ファイルに誤りがあります！", kOkBox, "kept\r\n", false, false},
    BoxCase{"NoLineFormat",
            [](const StartDirectory& s, DumpValues& v) {
                Browsed(s, v);
                v.m_strLineFormat.clear();
            },
            wxID_OK, "書式制御文字列が入力されていません！", kOkBox, "kept\r\n", false, false},
    BoxCase{"FillerRefused",
            [](const StartDirectory& s, DumpValues& v) {
                Browsed(s, v);
                // The text "0x" is refused as a filler, where "f" is taken as "0F" in the dialog
                // test.
                v.m_strFiller = "0x";
            },
            wxID_OK, "詰草数値に誤りがあります！", kOkBox, "kept\r\n", false, false},
    BoxCase{"ParameterFileCannotBeMade",
            [](const StartDirectory& s, DumpValues& v) {
                Browsed(s, v);
                // A directory in the parameter file's place cannot be opened as a file, and u.prm
                // then is no regular file.
                fs::create_directory(s / "u.prm");
            },
            wxID_OK, "パラメータファイルがオープンできません！", kOkBox, "kept\r\n", false, false}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.label; });

// The dialog as the user sees it, with its start-up directory.
class DialogRun {
public:
    // m_paths is declared before m_dialog, which is built from it, so the member order must stay.
    // InitDialog sends the init event, whose default handling moves the dialog's values into the
    // controls.
    explicit DialogRun(const StartDirectory& start)
        : m_paths{start.Path(), "user"}, m_dialog(m_paths), m_window(new DumpDialogWindow(m_dialog))
    {
        m_window->InitDialog();
    }
    // The window is owned here and deleted with the runner; copying is deleted, so no second
    // runner deletes the same window.
    ~DialogRun() { delete m_window; }
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;

    // Gives tests direct access to the window's controls.
    DumpDialogWindow* operator->() { return m_window; }
    CDumpDialog& Values() { return m_dialog; }

    // Sends a button event for the control with id 1008 through that control's own handlers, as a
    // click on it would.
    void ClickExecute()
    {
        wxCommandEvent event(wxEVT_BUTTON, 1008);
        event.SetEventObject(m_window->FindWindow(1008));
        m_window->FindWindow(1008)->HandleWindowEvent(event);
    }

private:
    AppPaths m_paths;
    CDumpDialog m_dialog;
    DumpDialogWindow* m_window;
};

// Reads a text control as UTF-8 for comparison with std::string.
std::string EditText(const wxTextCtrl* edit) { return std::string(edit->GetValue().utf8_str()); }

// A completed run moves the normalized values back into the controls: the filler typed as "f"
// shows as "0F", and the dump and the parameter file use 0F.
TEST(DialogExecute, CompletedRunShowsTheValuesAgain)
{
    const StartDirectory start("dialog run");
    WriteFile(start / "prog.mot", kSRecordInput);
    DialogRun dialog(start);
    dialog->m_editInput->SetValue(wxString::FromUTF8(start / "prog.mot"));
    dialog->m_editFiller->SetValue("f");

    dialog.ClickExecute();

    // With no output named, the output is derived from the input with extension txt.
    EXPECT_EQ(dialog.Values().m_strOutputFile, start / "prog.txt");
    EXPECT_EQ(EditText(dialog->m_editFiller), "0F");
    const std::string dump = ReadFile(start / "prog.txt").value_or("");
    EXPECT_NE(dump.find("00001000 : 0F0F0F0F 0F414243 440F0F0F 0F0F0F0F : .....ABCD......."),
              std::string::npos)
        << dump;
    // The CRLF on both sides matches the whole -f line only.
    EXPECT_NE(ReadFile(start / "user.prm").value_or("").find("\r\n-f=0F\r\n"), std::string::npos);
}

// A browse moves the current directory: a relative input typed afterwards
// names a file there, and the output derived from it lands there too, while
// the parameter file, the sort file and the converter stay in the start-up
// directory.
TEST(DialogExecute, RelativeInputMeansTheCurrentDirectory)
{
    const StartDirectory start("start");
    RunTempDir work("work");
    WriteFile(work / "prog.mot", kSRecordInput);
    DialogRun dialog(start);
    dialog->m_editInput->SetValue("prog.mot");
    dialog->m_checkSort->SetValue(true);
    const fs::path cwd = fs::current_path();
    // Made current only after the dialog is built, as a browse would do.
    fs::current_path(work.Path());

    dialog.ClickExecute();

    fs::current_path(cwd);
    EXPECT_EQ(dialog.Values().m_strOutputFile, work / "prog.txt");
    EXPECT_EQ(ReadFile(work / "prog.txt"), kSRecordDumpSorted);
    EXPECT_TRUE(fs::exists(start / "user.prm"));
    EXPECT_TRUE(fs::exists(start / "user.txt"));
    EXPECT_FALSE(fs::exists(work / "user.prm"));
    EXPECT_FALSE(fs::exists(work / "user.txt"));
}

// A refused run keeps the normalized value "0G" in the dialog's values but leaves the edit showing
// "g" as typed; prog.txt is expected to exist and be empty.
TEST(DialogExecute, RefusedRunLeavesTheControlsAsTyped)
{
    const StartDirectory start("");
    WriteFile(start / "prog.mot", kSRecordInput);
    DialogRun dialog(start);
    dialog->m_editInput->SetValue(wxString::FromUTF8(start / "prog.mot"));
    dialog->m_editFiller->SetValue("g");
    ShownBox shown;

    wxTEST_DIALOG(dialog.ClickExecute(), ExpectMessage(wxID_OK, shown));

    EXPECT_EQ(shown.text, "詰草数値に誤りがあります！");
    EXPECT_EQ(dialog.Values().m_strFiller, "0G");
    EXPECT_EQ(EditText(dialog->m_editFiller), "g");
    EXPECT_EQ(ReadFile(start / "prog.txt"), "");
    EXPECT_FALSE(fs::exists(start / "user.prm"));
}


// A load file of many 16-byte records, for a dump of some 6,800 bytes.
std::string ManyRecords()
{
    // 100 S1 records at addresses 0000 to 0630 in steps of 16, each with byte count 13 hex (two
    // address bytes, 16 data bytes, one checksum byte).
    std::string input;
    // Each line is 44 characters with its CRLF, so 64 leaves room for the terminator.
    char line[64];
    for (unsigned address = 0; address < 100 * 16; address += 16) {
        std::snprintf(line, sizeof line, "S113%04X000102030405060708090A0B0C0D0E0F00\r\n", address);
        input += line;
    }
    return input;
}

// A run whose converter could not write its output whole, or whose output
// the shell could not open, says so and neither sorts nor opens: no cut or
// stale file passes for a finished dump.
TEST(FailedCommand, OutputThatCannotBeWrittenWholeIsReported)
{
    const StartDirectory start("");
    DumpValues values;
    values.m_strInputFile = start / "prog.mot";
    WriteFile(values.m_strInputFile, ManyRecords());
    values.m_bOpenOutput = 1;
    NoOpenDesktop desktop;

    std::string message;
    {
        // The limit holds only inside this block, so the checks after it run without it; 2000 is
        // below the size of the dump of ManyRecords.
        const FileSizeLimit limit(2000);
        message = RefusedRunMessage(values, start, desktop);
    }

    EXPECT_EQ(message, "変換プログラムが異常終了しました！");
    EXPECT_TRUE(desktop.m_opened.empty());
}

TEST(FailedCommand, SortFileThatCannotBeWrittenLeavesTheOutputAlone)
{
    const StartDirectory start("");
    DumpValues values;
    values.m_strInputFile = start / "prog.mot";
    WriteFile(values.m_strInputFile, kSRecordInput);
    WriteFile(start / "prog.txt", "earlier dump\r\n");
    values.m_strOutputFile = start / "prog.txt";
    values.m_strBrowsedOutput = values.m_strOutputFile;
    values.m_bSameAsInput = 0;
    values.m_bSortOutput = 1;
    values.m_bOpenOutput = 1;
    // Even root cannot open a directory for writing.
    fs::create_directory(start / "u.txt");
    NoOpenDesktop desktop;

    EXPECT_EQ(RefusedRunMessage(values, start, desktop), "ソート用一時ファイルがオープンできません！");
    // The earlier dump must survive the failed sort step.
    EXPECT_EQ(ReadFile(start / "prog.txt"), "earlier dump\r\n") << "not sorted into the output";
    EXPECT_TRUE(desktop.m_opened.empty());
}

// The real desktop side with a stand-in for the opener that notes what it
// was asked to open.
class OpenerTest : public testing::Test {
protected:
    // The opener is a shell script that writes its arguments, one per line, to opener.asked beside
    // itself ($0.asked); owner_all lets it run.
    OpenerTest()
    {
        WriteFile(m_start / "opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.asked\"\n");
        fs::permissions(m_start / "opener", fs::perms::owner_all);
        // A record whose bytes spell a command line for cmd.exe.
        WriteFile(m_start / "in.mot", "S1110000266D6B6469722050574E4544260000\r\n");
    }

    // Pass shown when the run must show exactly one message box, answered with OK.
    bool Run(const std::string& output, ShownBox* shown = nullptr)
    {
        DumpValues values;
        values.m_strInputFile = m_start / "in.mot";
        values.m_bSameAsInput = 0;
        values.m_strOutputFile = output;
        values.m_strBrowsedOutput = output;
        values.m_bOpenOutput = 1;
        // The second argument points the desktop at the script in place of the system's opener.
        WxRunDesktop desktop(nullptr, m_start / "opener");
        CommandShell shell;
        bool completed = false;
        if (shown) {
            wxTEST_DIALOG(completed = ConversionRun(values, {m_start.Path(), "u"}, desktop, shell).Execute(),
                          ExpectMessage(wxID_OK, *shown));
        } else {
            completed = ConversionRun(values, {m_start.Path(), "u"}, desktop, shell).Execute();
        }
        return completed;
    }

    // What the opener was asked, once it has run; nothing after 10 s.
    std::optional<std::string> Asked() const
    {
        // 200 tries of 50 ms give the 10 s; wxYield lets pending events run, and an empty file
        // counts as not yet written.
        for (int i = 0; i < 200; ++i) {
            wxYield();
            if (const auto asked = ReadFile(m_start / "opener.asked"); asked && !asked->empty())
                return asked;
            wxMilliSleep(50);
        }
        return std::nullopt;
    }

    StartDirectory m_start{""};
};

// Started from the start-up directory with a relative output that begins with a dash.
TEST_F(OpenerTest, OpensTheDumpByItsFullPath)
{
    const fs::path cwd = fs::current_path();
    fs::current_path(m_start.Path());
    const bool completed = Run("-out.txt");
    fs::current_path(cwd);

    EXPECT_TRUE(completed);
    // The opener must get the full path, so the argument no longer begins with a dash.
    EXPECT_EQ(Asked(), m_start / "-out.txt" + "\n");
}

TEST_F(OpenerTest, NeverOpensADumpThatWouldRun)
{
    ShownBox shown;
    // The run still completes; only the open step is refused with a box.
    EXPECT_TRUE(Run(m_start / "in.bat", &shown));

    EXPECT_EQ(shown.text, "出力ファイルは実行される種類のファイルなので開きません！");
    EXPECT_NE(ReadFile(m_start / "in.bat").value_or("").find("&mkdir PWNED&"), std::string::npos)
        << "the dump is written all the same";
    // Waits so an opener launched despite the refusal would have had time to leave its file.
    wxMilliSleep(200);
    EXPECT_FALSE(fs::exists(m_start / "opener.asked"));
}

} // namespace
