// Shows the main dialog, or with --about the about box, until it is closed;
// the screenshot script photographs it. With --custom the custom row is
// selected, so the editable line-format edit can be seen; --filler=TEXT and
// --ext=TEXT put wider texts into the two narrow edits. --drop=FILE drops
// the file on the dialog through its drop target, --drop-output=FILE on the
// output edit (with "same as the input" cleared, so that it takes it).
#include <cstring>

#include <wx/app.h>
#include <wx/dnd.h>

#include "values/AppPaths.h"
#include "wxgtk/CAboutDialog.h"
#include "dialog/CDumpDialog.h"
#include "wxgtk/DumpDialogWindow.h"
#include "resources/ResourceIds.h"

namespace {

// As the toolkit does when a file manager drops the file on the window.
void Drop(wxWindow& window, const wxString& file)
{
    if (auto* target = dynamic_cast<wxFileDropTarget*>(window.GetDropTarget()))
        target->OnDropFiles(0, 0, wxArrayString(1, &file));
}

class PreviewApp : public wxApp {
public:
    bool OnInit() override
    {
        bool about = false;
        bool custom = false;
        wxString filler;
        wxString ext;
        wxString drop;
        wxString dropOutput;
        for (int i = 1; i < argc; ++i) {
            const wxString arg = argv[i];
            about = about || arg == "--about";
            custom = custom || arg == "--custom";
            arg.StartsWith("--filler=", &filler);
            arg.StartsWith("--ext=", &ext);
            arg.StartsWith("--drop=", &drop);
            arg.StartsWith("--drop-output=", &dropOutput);
        }
        if (about) {
            CAboutDialog box(nullptr);
            box.ShowModal();
        } else {
            const AppPaths paths;
            CDumpDialog dialog(paths);
            if (custom)
                dialog.m_nFormatPreset = 16;
            if (!filler.empty())
                dialog.m_strFiller = filler.utf8_string();
            if (!ext.empty())
                dialog.m_strOutputExt = ext.utf8_string();
            if (!dropOutput.empty())
                dialog.m_bSameAsInput = 0;
            DumpDialogWindow window(dialog);
            if (!drop.empty())
                Drop(window, drop);
            if (!dropOutput.empty())
                Drop(*window.FindWindow(IDC_OUTPUT), dropOutput);
            window.ShowModal();
        }
        return false;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(PreviewApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
