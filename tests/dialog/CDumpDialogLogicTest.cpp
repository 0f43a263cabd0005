// The main dialog's logic against a fake window: where values and controls
// meet (ShowValues, TakeValues, the handlers), what the browse buttons do
// with the chosen path, a file dropped or named on the command line, the
// Execute button and the about entry.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "values/AppPaths.h"
#include "FakeCommandRunner.h"
#include "FakeDialogWindow.h"
#include "PresetTexts.h"
#include "resources/ResourceIds.h"
#include "RunTestFiles.h"
#include "StoredValues.h"

namespace {

// Drives CDumpDialog against FakeDialogWindow. Each test builds the dialog and lets the fake
// window attach to it. It then calls ShowValues, TakeValues and the handlers while typing into,
// selecting and toggling fake controls, and checks both the dialog's values and the controls' text
// and enabled state. DialogFileTest adds files on disk for the browse, drop and command-line
// paths. DialogExecuteTest points AppPaths at a temp directory, so OnExecute's settings file lands
// there and its command reaches FakeCommandRunner. Row 0's format, row 3's format and the last
// preset row serve as named expectations throughout.
const std::string kRow0Format = kPresetTexts[0].format;
const std::string kRow3Format = kPresetTexts[3].format;
constexpr int kCustomRow = kPresetTextCount - 1;

// A dialog whose window has just opened. Taking an input moves the current
// directory; it is put back at the end.
class DialogLogicTest : public testing::Test {
protected:
    // Members are built in declaration order, so m_paths and m_commands exist before m_dialog
    // takes them, and m_dialog exists before m_window binds to it. OnInitDialog then fills the
    // controls as on a first start.
    DialogLogicTest() : m_dialog(m_paths, m_commands), m_window(m_dialog) { m_dialog.OnInitDialog(); }
    // Restores the directory saved in m_startDir. Tests that take an input leave the process in
    // that input's folder, which would otherwise carry into later tests.
    ~DialogLogicTest() override { std::filesystem::current_path(m_startDir); }

    // Declared first so it is read before anything in the fixture can move the current directory.
    const std::filesystem::path m_startDir = std::filesystem::current_path();
    AppPaths m_paths;
    FakeCommandRunner m_commands;
    CDumpDialog m_dialog;
    FakeDialogWindow m_window;
};

// Expected text and enabled state of one control after the dialog opens.
struct ControlState {
    int id;
    std::string text;
    bool enabled;
};

TEST_F(DialogLogicTest, FirstStartShowsTheDefaults)
{
    // Same-as-input starts ticked, so the output edit is empty and disabled. Row 0 is not the
    // custom row, so the line format edit is disabled too.
    const std::vector<ControlState> expected = {
        {IDC_INPUT, "", true},
        {IDC_OUTPUT_EXT, "txt", true},
        {IDC_OUTPUT, "", false},
        {IDC_LINE_FORMAT, kRow0Format, false},
        {IDC_FILLER, "FF", true},
        {IDC_GAP_TEXT, "", true},
        {IDC_S0_FORMAT, "Header Information : \"%s\"", true},
        {IDC_S9_FORMAT, "Starting Execution Address : %08X", true},
        {IDC_H01_FORMAT, "End Record", true},
        {IDC_H02_FORMAT, "Extended Segment Address Record : %04X", true},
        {IDC_H03_FORMAT, "Start Segment Address Record : %04X %04X", true},
        {IDC_H04_FORMAT, "Extended Linear Address Record : %04X", true},
        {IDC_H05_FORMAT, "Start Linear Address Record : %04X", true},
    };
    for (const ControlState& c : expected) {
        EXPECT_EQ(m_window.GetText(c.id), c.text) << c.id;
        EXPECT_EQ(m_window.IsEnabled(c.id), c.enabled) << c.id;
    }
    EXPECT_TRUE(m_window.GetCheck(IDC_SAME_AS_INPUT));
    EXPECT_FALSE(m_window.GetCheck(IDC_OPEN_OUTPUT));
    EXPECT_FALSE(m_window.GetCheck(IDC_SORT_OUTPUT));
    EXPECT_FALSE(m_window.IsEnabled(IDC_BROWSE_OUTPUT));
    EXPECT_EQ(m_window.GetSelectedRow(IDC_FORMAT_PRESET), 0);
}

TEST_F(DialogLogicTest, PresetListHoldsTheTableOnceInOrder)
{
    // A second OnInitDialog must not append the table again: the row count stays kPresetTextCount,
    // not twice it.
    m_dialog.OnInitDialog();
    const std::vector<std::string>& rows = m_window.m_rows[IDC_FORMAT_PRESET];
    ASSERT_EQ(rows.size(), size_t(kPresetTextCount));
    for (int row = 0; row < kPresetTextCount; ++row)
        EXPECT_EQ(rows[row], kPresetTexts[row].description) << row;
}

// Every row: the edit shows that row's format, editable only for the custom
// row, where it shows the custom format (row 0's on a first start).
TEST_F(DialogLogicTest, SelectingARowShowsItsFormat)
{
    for (int row = 0; row < kPresetTextCount; ++row) {
        // Selecting through the fake window runs the selection handler, which stores the row in
        // m_nFormatPreset before the edit is refilled.
        m_window.Select(IDC_FORMAT_PRESET, row);
        EXPECT_EQ(m_dialog.m_nFormatPreset, row);
        EXPECT_EQ(m_window.GetText(IDC_LINE_FORMAT), kPresetTexts[row].format) << row;
        EXPECT_EQ(m_window.IsEnabled(IDC_LINE_FORMAT), row == kCustomRow) << row;
    }
}

TEST_F(DialogLogicTest, CustomFormatIsKeptOnlyOnceARunTookIt)
{
    m_window.Select(IDC_FORMAT_PRESET, kCustomRow);
    m_window.Type(IDC_LINE_FORMAT, "%08X: mine");
    // Text typed into the custom row's edit lives only in the control. Switching away and back
    // refills it from m_strCustomFormat, which still holds row 0's format.
    m_window.Select(IDC_FORMAT_PRESET, 3);
    EXPECT_EQ(m_window.GetText(IDC_LINE_FORMAT), kRow3Format);
    m_window.Select(IDC_FORMAT_PRESET, kCustomRow);
    EXPECT_EQ(m_window.GetText(IDC_LINE_FORMAT), kRow0Format) << "typed, never taken: gone";

    m_window.Type(IDC_LINE_FORMAT, "%08X: mine");
    // TakeValues on the custom row copies its edit into both m_strCustomFormat and
    // m_strLineFormat, so the typed format now survives row changes.
    m_dialog.TakeValues();
    EXPECT_EQ(m_dialog.m_strCustomFormat, "%08X: mine");
    EXPECT_EQ(m_dialog.m_strLineFormat, "%08X: mine");
    m_window.Select(IDC_FORMAT_PRESET, 3);
    // Taking with row 3 selected sets only m_strLineFormat; m_strCustomFormat keeps the earlier
    // custom text for the next return to the custom row.
    m_dialog.TakeValues();
    EXPECT_EQ(m_dialog.m_strLineFormat, kRow3Format);
    EXPECT_EQ(m_dialog.m_strCustomFormat, "%08X: mine");
    m_window.Select(IDC_FORMAT_PRESET, kCustomRow);
    EXPECT_EQ(m_window.GetText(IDC_LINE_FORMAT), "%08X: mine");
}

// A damaged settings file can hold any index: it reads as row 0.
TEST_F(DialogLogicTest, StoredIndexOutsideTheTableShowsRowZero)
{
    // Each index, including the int32_t extremes, shows row 0 with a disabled format edit. The
    // following take writes 0 back, so the bad index does not persist.
    for (int32_t index : {-1, 17, 1000, INT_MIN, INT_MAX}) {
        m_dialog.m_nFormatPreset = index;
        m_dialog.ShowValues();
        EXPECT_EQ(m_window.GetSelectedRow(IDC_FORMAT_PRESET), 0) << index;
        EXPECT_EQ(m_window.GetText(IDC_LINE_FORMAT), kRow0Format) << index;
        EXPECT_FALSE(m_window.IsEnabled(IDC_LINE_FORMAT)) << index;
        m_dialog.TakeValues();
        EXPECT_EQ(m_dialog.m_nFormatPreset, 0) << index;
    }
}

TEST_F(DialogLogicTest, ShowValuesReplacesWhatWasTyped)
{
    m_dialog.m_strInputFile = "/work/taken.mot";
    m_dialog.ShowValues();
    m_window.Type(IDC_INPUT, "/work/typed.mot");
    m_window.Type(IDC_FILLER, "00");
    m_window.m_checks[IDC_SORT_OUTPUT] = true;
    // Changing the preset row runs the selection handler, which shows every value again without
    // taking any. The typed input, filler and sort check revert, and m_strInputFile stays as it
    // was.
    m_window.Select(IDC_FORMAT_PRESET, 2);
    EXPECT_EQ(m_window.GetText(IDC_INPUT), "/work/taken.mot");
    EXPECT_EQ(m_window.GetText(IDC_FILLER), "FF");
    EXPECT_FALSE(m_window.GetCheck(IDC_SORT_OUTPUT));
    EXPECT_EQ(m_dialog.m_strInputFile, "/work/taken.mot");
}

// An edit like the toolkit's: bytes above 0x7F that do not form a two-byte
// sequence become "?", and at most 8 characters are held.
std::string ShownByALimitedEdit(const std::string& value)
{
    std::string shown;
    // The limit is checked on the bytes held, so a two-byte sequence uses two of the 8. For
    // example, "/work/long/name.mot" shows as "/work/lo", and "/x\xFF.mot" shows as "/x?.mot".
    for (std::size_t i = 0; i < value.size() && shown.size() < 8; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            shown += value[i];
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < value.size() &&
                   (static_cast<unsigned char>(value[i + 1]) & 0xC0) == 0x80) {
            // A lead byte 0xC2 to 0xDF followed by a 10xxxxxx byte is a well-formed two-byte UTF-8
            // sequence. It is copied whole, and the index skips the continuation byte.
            shown += value.substr(i, 2);
            ++i;
        } else {
            // Any other high byte becomes one '?'. That covers lead bytes of longer sequences,
            // lone continuation bytes, and a lead byte at the end of the value.
            shown += '?';
        }
    }
    return shown;
}

// value is set on the dialog and shown, typed optionally replaces the edit's text, and taken is
// what TakeValues must leave in the dialog's value.
struct ExactCase {
    const char* label;
    std::string value;
    std::optional<std::string> typed;  // what the user types over it, if anything
    std::string taken;
};

// Lets gtest name each parameter by its label in messages instead of printing the struct's bytes.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.label; }

class ExactTextTest : public DialogLogicTest, public testing::WithParamInterface<ExactCase> {};

// A value the edit cannot show as it is (a Linux file name that is not
// UTF-8, a text longer than the edit holds) comes back exact as long as
// the edit was left alone; once edited, the edit's text counts.
TEST_P(ExactTextTest, ValueTheEditCannotShowComesBackExact)
{
    // With this, the fake edit shows a changed text for long or non-UTF-8 values, so a take that
    // only read the edit back would lose bytes.
    m_window.m_shows = ShownByALimitedEdit;
    for (int id : {IDC_INPUT, IDC_GAP_TEXT, IDC_S0_FORMAT}) {
        // All three values get the same text each pass, so only the control that is typed over,
        // and then checked, differs between passes.
        m_dialog.m_strInputFile = m_dialog.m_strGapText = m_dialog.m_strS0Format = GetParam().value;
        m_dialog.ShowValues();
        if (GetParam().typed)
            m_window.Type(id, *GetParam().typed);

        m_dialog.TakeValues();

        const std::string& taken = id == IDC_INPUT      ? m_dialog.m_strInputFile
                                   : id == IDC_GAP_TEXT ? m_dialog.m_strGapText
                                                        : m_dialog.m_strS0Format;
        EXPECT_EQ(taken, GetParam().taken) << id;
    }
}

// TypedOver and ClearedByTheUser show that any edit, even clearing to empty, makes the edit's text
// win over the remembered value.
INSTANTIATE_TEST_SUITE_P(Values, ExactTextTest, testing::Values(
    ExactCase{"Shown", "/a.mot", std::nullopt, "/a.mot"},
    ExactCase{"NotValidText", "/x\xFF.mot", std::nullopt, "/x\xFF.mot"},
    ExactCase{"TooLongForTheEdit", "/work/long/name.mot", std::nullopt, "/work/long/name.mot"},
    ExactCase{"TypedOver", "/x\xFF.mot", "/y.mot", "/y.mot"},
    ExactCase{"ClearedByTheUser", "/work/long/name.mot", "", ""}),
    [](const testing::TestParamInfo<ExactCase>& info) { return info.param.label; });

TEST_F(DialogLogicTest, CustomFormatTheEditCannotHoldIsRunWhole)
{
    // The 17-character custom format shows cut to "%08X : %" in the 8-byte edit. The take must
    // still restore all of it into both format values.
    m_window.m_shows = ShownByALimitedEdit;
    m_dialog.m_nFormatPreset = kCustomRow;
    m_dialog.m_strCustomFormat = "%08X : %02X %-16s";
    m_dialog.ShowValues();
    m_dialog.TakeValues();
    EXPECT_EQ(m_dialog.m_strCustomFormat, "%08X : %02X %-16s");
    EXPECT_EQ(m_dialog.m_strLineFormat, "%08X : %02X %-16s");
}

// Expected output name and extension after the take, for each state of the same-as-input tick.
struct TakeCase {
    bool sameAsInput;
    std::string outputFile;
    std::string outputExt;
};

// Only the name that 1013 leaves enabled is taken; the other keeps its value.
TEST_F(DialogLogicTest, SameAsInputDecidesWhichNameIsTaken)
{
    const std::vector<TakeCase> cases = {
        {true, "/work/kept.txt", "lst"},
        {false, "/work/typed.txt", "txt"},
    };
    for (const TakeCase& c : cases) {
        // SetDefaults each pass, so the first case's take does not carry into the second.
        m_dialog.SetDefaults();
        m_dialog.m_strOutputFile = "/work/kept.txt";
        m_dialog.m_bSameAsInput = c.sameAsInput ? 1 : 0;
        m_dialog.ShowValues();
        // Both edits are typed whatever the tick. Ticked, the extension is taken and the typed
        // name is ignored; cleared, the name is taken and the extension keeps txt.
        m_window.Type(IDC_OUTPUT_EXT, "lst");
        m_window.Type(IDC_OUTPUT, "/work/typed.txt");
        m_dialog.TakeValues();
        EXPECT_EQ(m_dialog.m_strOutputFile, c.outputFile) << c.sameAsInput;
        EXPECT_EQ(m_dialog.m_strOutputExt, c.outputExt) << c.sameAsInput;
    }
}

TEST_F(DialogLogicTest, EveryControlReachesItsValue)
{
    // Pairs each edit's id with the DumpValues member it must fill. Each edit gets text built from
    // its own id, so an edit wired to the wrong member fails.
    const std::vector<std::pair<int, std::string DumpValues::*>> edits = {
        {IDC_INPUT, &DumpValues::m_strInputFile},   {IDC_FILLER, &DumpValues::m_strFiller},
        {IDC_GAP_TEXT, &DumpValues::m_strGapText},  {IDC_S0_FORMAT, &DumpValues::m_strS0Format},
        {IDC_S9_FORMAT, &DumpValues::m_strS9Format}, {IDC_H01_FORMAT, &DumpValues::m_strH01Format},
        {IDC_H02_FORMAT, &DumpValues::m_strH02Format}, {IDC_H03_FORMAT, &DumpValues::m_strH03Format},
        {IDC_H04_FORMAT, &DumpValues::m_strH04Format}, {IDC_H05_FORMAT, &DumpValues::m_strH05Format},
    };
    for (const auto& [id, value] : edits)
        m_window.Type(id, "text of " + std::to_string(id));
    // Checks are set directly in the fake's map with no handler run, so only TakeValues can carry
    // them into the values.
    m_window.m_checks[IDC_OPEN_OUTPUT] = true;
    m_window.m_checks[IDC_SORT_OUTPUT] = true;
    m_dialog.TakeValues();
    for (const auto& [id, value] : edits)
        EXPECT_EQ(m_dialog.*value, "text of " + std::to_string(id));
    EXPECT_EQ(m_dialog.m_bOpenOutput, 1);
    EXPECT_EQ(m_dialog.m_bSortOutput, 1);
}

TEST_F(DialogLogicTest, DefaultsResetEveryValueAndControl)
{
    m_dialog.m_strInputFile = "/in.mot";
    m_dialog.m_bOpenOutput = 1;
    m_dialog.m_bSameAsInput = 0;
    m_dialog.m_strOutputExt = "lst";
    m_dialog.m_strOutputFile = "/out.txt";
    m_dialog.m_strBrowsedOutput = "/browsed.txt";
    m_dialog.m_nFormatPreset = kCustomRow;
    m_dialog.m_strLineFormat = "%08X line";
    m_dialog.m_strCustomFormat = "%08X custom";
    m_dialog.m_strFiller = "00";
    m_dialog.m_strGapText = "----";
    m_dialog.m_bSortOutput = 1;
    m_dialog.m_strS0Format = m_dialog.m_strS9Format = "s";
    m_dialog.m_strH01Format = m_dialog.m_strH02Format = m_dialog.m_strH03Format = "h";
    m_dialog.m_strH04Format = m_dialog.m_strH05Format = "h";
    m_dialog.ShowValues();
    // A default-built DumpValues is the reference. The second comparison, after TakeValues, shows
    // that the controls were reset too, not only the members.
    const DumpValues defaults;

    m_dialog.OnDefaults();

    EXPECT_EQ(StoredValues(m_dialog), StoredValues(defaults));
    EXPECT_EQ(m_dialog.m_strBrowsedOutput, "");
    m_dialog.TakeValues();
    EXPECT_EQ(StoredValues(m_dialog), StoredValues(defaults))
        << "the controls do not show the defaults";
}

TEST_F(DialogLogicTest, SameAsInputTakesItsStateAndShowsTheValues)
{
    // What a run with 1013 ticked leaves behind.
    m_dialog.m_strOutputFile = "/work/prog.txt";
    m_dialog.m_strBrowsedOutput = "/work/prog.txt";
    m_window.Type(IDC_INPUT, "/typed.mot");

    // Toggling clears the tick and runs OnSameAsInput, which takes the tick state and shows every
    // value again. The typed input reverts to empty, the output edit shows and enables the stored
    // name, and the extension edit empties and disables.
    m_window.Toggle(IDC_SAME_AS_INPUT, &CDumpDialog::OnSameAsInput);
    EXPECT_EQ(m_dialog.m_bSameAsInput, 0);
    EXPECT_EQ(m_window.GetText(IDC_OUTPUT), "/work/prog.txt");
    EXPECT_TRUE(m_window.IsEnabled(IDC_OUTPUT));
    EXPECT_TRUE(m_window.IsEnabled(IDC_BROWSE_OUTPUT));
    EXPECT_EQ(m_window.GetText(IDC_OUTPUT_EXT), "");
    EXPECT_FALSE(m_window.IsEnabled(IDC_OUTPUT_EXT));
    EXPECT_EQ(m_window.GetText(IDC_INPUT), "") << "every control shown anew";
    EXPECT_EQ(m_dialog.m_strBrowsedOutput, "/work/prog.txt") << "clearing keeps it";

    // Ticking again empties m_strBrowsedOutput, so a later run asks about the output again, while
    // the output name itself is kept.
    m_window.Toggle(IDC_SAME_AS_INPUT, &CDumpDialog::OnSameAsInput);
    EXPECT_EQ(m_dialog.m_bSameAsInput, 1);
    EXPECT_EQ(m_dialog.m_strBrowsedOutput, "") << "ticking forgets it";
    EXPECT_EQ(m_dialog.m_strOutputFile, "/work/prog.txt");
}

// These take their one value and touch no control.
TEST_F(DialogLogicTest, ExtensionAndOpenOutputTakeOnlyTheirValue)
{
    m_window.Type(IDC_OUTPUT_EXT, "lst");
    m_window.Type(IDC_INPUT, "/typed.mot");
    // OnKillFocusOutputExt reads only the extension edit: the typed input stays in its control,
    // and m_strInputFile stays empty.
    m_dialog.OnKillFocusOutputExt();
    EXPECT_EQ(m_dialog.m_strOutputExt, "lst");
    m_window.Toggle(IDC_OPEN_OUTPUT, &CDumpDialog::OnOpenOutput);
    EXPECT_EQ(m_dialog.m_bOpenOutput, 1);
    m_window.Toggle(IDC_OPEN_OUTPUT, &CDumpDialog::OnOpenOutput);
    EXPECT_EQ(m_dialog.m_bOpenOutput, 0);
    EXPECT_EQ(m_dialog.m_strInputFile, "");
    EXPECT_EQ(m_window.GetText(IDC_INPUT), "/typed.mot");
}

TEST_F(DialogLogicTest, BrowseInputTakesThePathAndShowsTheValues)
{
    m_window.Type(IDC_FILLER, "00");
    // m_chosenFiles queues the answer the fake file dialog gives; its second field says whether
    // that dialog asked about overwriting.
    m_window.m_chosenFiles.push_back(DialogWindow::ChosenFile{"/work/prog.mot", false});
    m_dialog.OnBrowseInput();
    // Exactly one file dialog, of the Input kind, was opened.
    EXPECT_EQ(m_window.m_fileDialogs, std::vector{DialogWindow::FileChoice::Input});
    EXPECT_EQ(m_dialog.m_strInputFile, "/work/prog.mot");
    EXPECT_EQ(m_window.GetText(IDC_INPUT), "/work/prog.mot");
    // The filler back at FF shows that taking the path also shows every value again, dropping
    // typed text that was not taken.
    EXPECT_EQ(m_window.GetText(IDC_FILLER), "FF");
}

struct OutputCase {
    const char* label;
    bool overwriteAsked;
    std::string browsed;
};

// A name the Save dialog asked about needs no second question in the run.
TEST_F(DialogLogicTest, BrowseOutputRemembersWhetherTheDialogAsked)
{
    const std::vector<OutputCase> cases = {
        {"asked", true, "/work/dump.txt"},
        {"not asked", false, ""},
    };
    for (const OutputCase& c : cases) {
        m_dialog.m_bSameAsInput = 0;
        m_dialog.m_strBrowsedOutput = "/old.txt";
        m_window.m_chosenFiles.push_back(DialogWindow::ChosenFile{"/work/dump.txt", c.overwriteAsked});
        m_dialog.OnBrowseOutput();
        EXPECT_EQ(m_dialog.m_strOutputFile, "/work/dump.txt") << c.label;
        EXPECT_EQ(m_dialog.m_strBrowsedOutput, c.browsed) << c.label;
        EXPECT_EQ(m_window.GetText(IDC_OUTPUT), "/work/dump.txt") << c.label;
    }
}

TEST_F(DialogLogicTest, CancelledBrowseChangesNothing)
{
    m_dialog.m_strInputFile = "/old.mot";
    m_dialog.m_strOutputFile = m_dialog.m_strBrowsedOutput = "/old.txt";
    m_window.Type(IDC_INPUT, "/typed.mot");
    // No chosen file is queued, so both fake dialogs end cancelled, yet each is recorded as
    // opened.
    m_dialog.OnBrowseInput();
    m_dialog.OnBrowseOutput();
    EXPECT_EQ(m_window.m_fileDialogs.size(), 2u);
    EXPECT_EQ(m_dialog.m_strInputFile, "/old.mot");
    EXPECT_EQ(m_dialog.m_strOutputFile, "/old.txt");
    EXPECT_EQ(m_dialog.m_strBrowsedOutput, "/old.txt");
    EXPECT_EQ(m_window.GetText(IDC_INPUT), "/typed.mot") << "nothing shown again";
}

// The about entry's command with any of the low four bits; nothing else.
TEST_F(DialogLogicTest, AboutCommandRunsTheAboutBox)
{
    // OnSysCommand returns whether it handled the command, and the fake counts one about box per
    // handled call. 0x20 and 0xF060 return false and show none.
    const struct {
        unsigned id;
        bool about;
    } cases[] = {{IDM_ABOUTBOX, true}, {IDM_ABOUTBOX + 0xF, true}, {0x20, false}, {0xF060, false}};
    for (const auto& c : cases) {
        m_window.m_nAboutBoxes = 0;
        EXPECT_EQ(m_dialog.OnSysCommand(c.id), c.about) << c.id;
        EXPECT_EQ(m_window.m_nAboutBoxes, c.about ? 1 : 0) << c.id;
    }
}

// Files on disk for the steps that take a named file.
class DialogFileTest : public DialogLogicTest {
protected:
    DialogFileTest()
    {
        // A subfolder holding an S-record input, a one-record hex file and an empty out.txt, all
        // inside m_dir.
        std::filesystem::create_directory(m_dir / "sub");
        WriteFile(m_dir / "sub/prog.mot", kSRecordInput);
        WriteFile(m_dir / "other.hex", ":00000001FF\r\n");
        WriteFile(m_dir / "out.txt", "");
    }
    // Current directory as a string, for comparing with paths built from m_dir.
    std::string Here() const { return std::filesystem::current_path().string(); }

public:
    // For the cases' steps.
    using DialogLogicTest::m_dialog;
    using DialogLogicTest::m_window;
    // Declared after the base members, so it is built after the dialog has opened.
    RunTempDir m_dir;
};

struct TakeInputCase {
    const char* label;
    // Hands one absolute path to the dialog through one entry point.
    std::function<void(DialogFileTest&, const std::string&)> take;
};

// The browse button, a drop and the command line take a file the same way:
// shown, its folder the current directory, the derived output name updated.
TEST_F(DialogFileTest, EveryWayOfNamingTheInputTakesItAlike)
{
    const std::vector<TakeInputCase> cases = {
        {"browse", [](DialogFileTest& t, const std::string& path) {
             t.m_window.m_chosenFiles.push_back(DialogWindow::ChosenFile{path, false});
             t.m_dialog.OnBrowseInput();
         }},
        {"drop", [](DialogFileTest& t, const std::string& path) {
             EXPECT_TRUE(t.m_dialog.OnDropFiles({path}, false));
         }},
        {"command line", [](DialogFileTest& t, const std::string& path) {
             t.m_dialog.OpenFile(path);
         }},
    };
    const std::string input = m_dir / "sub/prog.mot";
    for (const TakeInputCase& c : cases) {
        // Each pass starts from the original directory, so the check that the folder moved to sub
        // cannot pass on the previous case's move.
        std::filesystem::current_path(m_startDir);
        m_dialog.m_bSameAsInput = 1;
        // With the tick set and extension lst, the output name is derived from the input as
        // sub/prog.lst; the typed filler checks that values are shown again.
        m_dialog.m_strOutputExt = "lst";
        m_dialog.m_strInputFile = m_dialog.m_strOutputFile = "";
        m_dialog.ShowValues();
        m_window.Type(IDC_FILLER, "00");
        c.take(*this, input);
        EXPECT_EQ(m_dialog.m_strInputFile, input) << c.label;
        EXPECT_EQ(m_window.GetText(IDC_INPUT), input) << c.label;
        EXPECT_EQ(m_window.GetText(IDC_FILLER), "FF") << c.label << ": the values shown again";
        EXPECT_EQ(Here(), m_dir / "sub") << c.label;
        EXPECT_EQ(m_dialog.m_strOutputFile, m_dir / "sub/prog.lst") << c.label;
        EXPECT_EQ(m_window.GetText(IDC_OUTPUT), "") << c.label << ": 1002 stays empty while 1013 is ticked";
        // Clearing the tick shows the derived name that was already stored.
        m_window.Toggle(IDC_SAME_AS_INPUT, &CDumpDialog::OnSameAsInput);
        EXPECT_EQ(m_window.GetText(IDC_OUTPUT), m_dir / "sub/prog.lst") << c.label;
    }
    // With 1013 cleared, the output is left as the user set it.
    m_dialog.m_strOutputFile = "/chosen.txt";
    // The tick is now cleared, so OpenFile changes the input and the current directory but leaves
    // the chosen output alone.
    m_dialog.OpenFile(m_dir / "other.hex");
    EXPECT_EQ(m_dialog.m_strInputFile, m_dir / "other.hex");
    EXPECT_EQ(m_dialog.m_strOutputFile, "/chosen.txt");
    EXPECT_EQ(Here(), m_dir.Path());
}

struct DropCase {
    const char* label;
    std::vector<std::string> files;  // relative to the test directory
    bool onOutput;
    bool sameAsInput;
    bool taken;
    const char* input;   // afterwards, relative to the test directory ("" the old)
    const char* output;
};

TEST_F(DialogFileTest, DropTakesTheFirstFileOnWhatItLandsOn)
{
    // On the output edit, a file is taken as output only while that edit is enabled; on the
    // disabled edit it goes to the input. Only the first path counts, so a folder first refuses
    // the drop even with a file after it. Folders, missing files and an empty list all return
    // false.
    const std::vector<DropCase> cases = {
        {"one file", {"other.hex"}, false, false, true, "other.hex", ""},
        {"the first of several", {"other.hex", "sub/prog.mot"}, false, false, true, "other.hex", ""},
        {"a folder", {"sub"}, false, false, false, "", ""},
        {"a folder first", {"sub", "other.hex"}, false, false, false, "", ""},
        {"a missing file", {"gone.mot"}, false, false, false, "", ""},
        {"nothing", {}, false, false, false, "", ""},
        {"on the enabled output edit", {"out.txt"}, true, false, true, "", "out.txt"},
        {"on the disabled output edit", {"other.hex"}, true, true, true, "other.hex", ""},
        {"a folder on the output edit", {"sub"}, true, false, false, "", ""},
    };
    for (const DropCase& c : cases) {
        m_dialog.m_strInputFile = "/old.mot";
        m_dialog.m_strOutputFile = m_dialog.m_strBrowsedOutput = "/old.txt";
        m_dialog.m_bSameAsInput = c.sameAsInput ? 1 : 0;
        m_dialog.ShowValues();
        std::vector<std::string> paths;
        for (const std::string& file : c.files)
            paths.push_back(m_dir / file);
        EXPECT_EQ(m_dialog.OnDropFiles(paths, c.onOutput), c.taken) << c.label;
        // An empty input field means the input stays the old /old.mot.
        const std::string input = *c.input ? m_dir / c.input : "/old.mot";
        EXPECT_EQ(m_dialog.m_strInputFile, input) << c.label;
        EXPECT_EQ(m_window.GetText(IDC_INPUT), input) << c.label;
        if (*c.output) {
            EXPECT_EQ(m_dialog.m_strOutputFile, m_dir / c.output) << c.label;
            EXPECT_EQ(m_window.GetText(IDC_OUTPUT), m_dir / c.output) << c.label;
            EXPECT_EQ(m_dialog.m_strBrowsedOutput, "") << c.label << ": the run asks about it";
        } else if (!c.sameAsInput) {
            EXPECT_EQ(m_dialog.m_strOutputFile, "/old.txt") << c.label;
        }
    }
}

struct BusyCase {
    const char* label;
    std::function<void(DialogFileTest&)> openWindow;  // a handler with a window of its own
};

// A file that comes while a handler's own window is open waits for the
// handler to end: never taken in the middle of a run, never lost. A drop
// then is refused.
TEST_F(DialogFileTest, FileHandedOverWhileAWindowIsOpenWaitsForIt)
{
    // Each case opens a window during which the fake calls m_whileOpen or the desktop's
    // m_whileShown. The run case names a missing file so OnExecute shows a message box.
    const std::vector<BusyCase> cases = {
        {"file dialog", [](DialogFileTest& t) { t.m_dialog.OnBrowseOutput(); }},
        {"about box", [](DialogFileTest& t) { t.m_dialog.OnSysCommand(IDM_ABOUTBOX); }},
        {"message box of a run", [](DialogFileTest& t) {
             t.m_window.Type(IDC_INPUT, t.m_dir / "gone.mot");
             t.m_dialog.OnExecute();
         }},
    };
    for (const BusyCase& c : cases) {
        m_dialog.m_strInputFile = "/old.mot";
        m_dialog.m_bSameAsInput = 0;
        m_dialog.ShowValues();
        std::string inputMeanwhile;
        bool dropTaken = true;
        // While the handler is busy, OpenFile is held instead of applied, so the input seen
        // meanwhile is not prog.mot, and the drop returns false. When the handler ends, the held
        // name is taken and shown.
        const auto handOver = [&] {
            m_dialog.OpenFile(m_dir / "sub/prog.mot");
            dropTaken = m_dialog.OnDropFiles({m_dir / "other.hex"}, false);
            inputMeanwhile = m_dialog.m_strInputFile;
        };
        m_window.m_whileOpen = handOver;
        m_window.m_desktop.m_whileShown = handOver;
        c.openWindow(*this);
        // Cleared so later windows in the loop do not hand files over again.
        m_window.m_whileOpen = nullptr;
        m_window.m_desktop.m_whileShown = nullptr;
        EXPECT_FALSE(dropTaken) << c.label;
        EXPECT_NE(inputMeanwhile, m_dir / "sub/prog.mot") << c.label;
        EXPECT_EQ(m_dialog.m_strInputFile, m_dir / "sub/prog.mot") << c.label;
        EXPECT_EQ(m_window.GetText(IDC_INPUT), m_dir / "sub/prog.mot") << c.label;
        EXPECT_FALSE(m_dialog.IsBusy()) << c.label;
    }
    // Nothing waits afterwards: a later handler takes nothing.
    m_dialog.m_strInputFile = "/old.mot";
    m_dialog.OnSysCommand(IDM_ABOUTBOX);
    EXPECT_EQ(m_dialog.m_strInputFile, "/old.mot");
}

// A name that is no file by the time it would be taken is passed over.
TEST_F(DialogFileTest, CommandLineNameThatIsNoFileChangesNothing)
{
    // A missing file, a folder and an empty name are each refused when taken, leaving the input
    // and the current directory untouched.
    for (const std::string& name : {m_dir / "gone.mot", m_dir / "sub", std::string()}) {
        m_dialog.m_strInputFile = "/old.mot";
        m_dialog.OpenFile(name);
        EXPECT_EQ(m_dialog.m_strInputFile, "/old.mot") << name;
        EXPECT_EQ(Here(), m_startDir.string()) << name;
    }
}

class DialogExecuteTest : public DialogLogicTest {
protected:
    DialogExecuteTest()
    {
        // Set after the dialog was built. The checks below expect the run's command to start with
        // m_dir's path and its settings to be written to m_dir/user.prm.
        m_paths = {m_dir.Path(), "user"};
        WriteFile(m_dir / "prog.mot", kSRecordInput);
        // Typed but not taken: OnExecute must take the values itself.
        m_window.Type(IDC_INPUT, m_dir / "prog.mot");
    }

    RunTempDir m_dir;
};

TEST_F(DialogExecuteTest, CompletedRunShowsTheValuesAgain)
{
    // The one-digit filler f is taken as 0F, shown again, and written to user.prm as -f=0F between
    // CRLF line ends. The output name is derived as prog.txt from the default extension.
    m_window.Type(IDC_FILLER, "f");
    m_dialog.OnExecute();
    EXPECT_TRUE(m_window.m_desktop.m_messages.empty());
    ASSERT_EQ(m_commands.m_commands.size(), 1u);
    EXPECT_EQ(m_commands.m_commands[0].rfind(m_dir.Path() + "/trelk_conv < ", 0), 0u);
    EXPECT_EQ(m_dialog.m_strOutputFile, m_dir / "prog.txt");
    EXPECT_EQ(m_window.GetText(IDC_FILLER), "0F");
    EXPECT_NE(ReadFile(m_dir / "user.prm").value_or("").find("\r\n-f=0F\r\n"), std::string::npos);
}

TEST_F(DialogExecuteTest, RefusedRunLeavesTheControlsAsTyped)
{
    // g is no hex digit: the take still stores it as 0G, and the run is refused with one message.
    // The controls are not shown again, so the edit keeps g, and no command runs.
    m_window.Type(IDC_FILLER, "g");
    m_dialog.OnExecute();
    ASSERT_EQ(m_window.m_desktop.m_messages.size(), 1u);
    EXPECT_EQ(m_window.m_desktop.m_messages[0].text, "詰草数値に誤りがあります！");
    EXPECT_EQ(m_dialog.m_strFiller, "0G");
    EXPECT_EQ(m_window.GetText(IDC_FILLER), "g");
    EXPECT_TRUE(m_commands.m_commands.empty());
}

// Without a window the operations on controls do nothing, and no value
// changes for them.
TEST(DialogWithoutWindow, ControlOperationsDoNothing)
{
    const AppPaths paths;
    // Built without a command runner; no FakeDialogWindow outlives the block below.
    CDumpDialog dialog(paths);
    {
        // The window is destroyed at the end of the block, detaching the dialog; the typed text
        // goes with it.
        FakeDialogWindow window(dialog);
        window.Type(IDC_INPUT, "/typed.mot");
    }
    dialog.TakeValues();
    dialog.OnExecute();
    dialog.OnSelChangeFormat();
    dialog.ShowValues();
    // None of the calls reached the typed text, so the input stays empty. OnSysCommand still
    // reports the about command as handled.
    EXPECT_EQ(dialog.m_strInputFile, "");
    EXPECT_TRUE(dialog.OnSysCommand(IDM_ABOUTBOX));
}

}  // namespace
