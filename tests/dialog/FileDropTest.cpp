// Files dropped on the main dialog's window, through the drop targets the
// toolkit calls when a file manager drops on a control or the background
// (a real drag under Xvfb cannot be scripted reliably).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/dnd.h>
#include <wx/stattext.h>

#include "DialogTestSupport.h"
#include "resources/ResourceIds.h"

namespace {

// The drop target of the control (0: the dialog's background).
wxDropTarget* TargetOf(DumpDialogWindow& w, int id)
{
    wxWindow* window = id == 0 ? &w : w.FindWindow(id);
    return window ? window->GetDropTarget() : nullptr;
}

bool Drop(DumpDialogWindow& w, int id, const std::vector<std::string>& paths)
{
    auto* target = dynamic_cast<wxFileDropTarget*>(TargetOf(w, id));
    if (!target) {
        ADD_FAILURE() << "no file drop target on " << id;
        return false;
    }
    wxArrayString names;
    for (const std::string& path : paths)
        names.Add(wxString::FromUTF8(path));
    return target->OnDropFiles(10, 5, names);
}

struct DropCase {
    const char* label;
    int on;            // control identifier, 0 for the background
    bool sameAsInput;
    bool folder;       // a folder is dropped instead of the file
    const char* input; // the input afterwards: "file", or "" for the old one
    const char* output;
};

// The first file dropped anywhere is the input; on the enabled output edit
// it is the output; a folder changes nothing.
TEST(DumpDialogDrop, ADroppedFileGoesWhereItLands)
{
    CurrentDirectoryScope keep;
    TempDir dir;
    const std::string file = dir.Touch("prog.mot");
    const std::string second = dir.Touch("other.hex");
    const std::string folder = dir.MakeDir("sub");
    const std::vector<DropCase> cases = {
        {"background", 0, true, false, "file", ""},
        {"input edit", IDC_INPUT, true, false, "file", ""},
        {"a format edit", IDC_H03_FORMAT, true, false, "file", ""},
        {"the execute button", IDC_EXECUTE, false, false, "file", ""},
        {"output edit, enabled", IDC_OUTPUT, false, false, "", "file"},
        {"output edit, disabled", IDC_OUTPUT, true, false, "file", ""},
        {"a folder on the input edit", IDC_INPUT, true, true, "", ""},
        {"a folder on the output edit", IDC_OUTPUT, false, true, "", ""},
    };
    for (const DropCase& c : cases) {
        OpenDialog dialog;
        dialog->m_bSameAsInput = c.sameAsInput ? 1 : 0;
        dialog->m_strInputFile = "/old.mot";
        dialog->m_strOutputFile = "/old.txt";
        DumpDialogWindow& w = dialog.Init();
        const bool taken = Drop(w, c.on, {c.folder ? folder : file, second});
        EXPECT_EQ(taken, !c.folder) << c.label;
        const std::string input = *c.input ? file : "/old.mot";
        EXPECT_EQ(dialog->m_strInputFile, input) << c.label;
        EXPECT_EQ(Text(w.m_editInput), input) << c.label;
        if (*c.output) {
            EXPECT_EQ(dialog->m_strOutputFile, file) << c.label;
            EXPECT_EQ(Text(w.m_editOutput), file) << c.label;
        }
        if (*c.input) {
            EXPECT_EQ(CurrentDirectoryScope::Now(), dir.Path()) << c.label;
        }
    }
}

// Every control takes files and nothing else: an edit given a file does not
// take its name as text, and text dropped anywhere is not taken as a file.
TEST(DumpDialogDrop, EveryControlTakesFilesOnly)
{
    OpenDialog dialog;
    DumpDialogWindow& w = dialog.Init();
    std::vector<wxWindow*> windows{&w};
    for (wxWindow* child : w.GetChildren())
        windows.push_back(child);
    for (wxWindow* window : windows) {
        wxDropTarget* target = window->GetDropTarget();
        ASSERT_NE(target, nullptr) << window->GetId();
        ASSERT_NE(target->GetDataObject(), nullptr);
        EXPECT_TRUE(target->GetDataObject()->IsSupported(wxDF_FILENAME, wxDataObject::Set));
        EXPECT_FALSE(target->GetDataObject()->IsSupported(wxDF_TEXT, wxDataObject::Set));
        EXPECT_FALSE(target->GetDataObject()->IsSupported(wxDF_UNICODETEXT, wxDataObject::Set));
    }
}

}  // namespace
