/*
 * Converts the dropped file names to the file system's byte encoding and passes them, with the
 * flag set when the target was made, to the dialog, whose answer becomes the drop's result.
 */
#include "wxgtk/FileDrop.h"

#include <string>
#include <vector>

#include <wx/window.h>

#include "dialog/CDumpDialog.h"

FileDrop::FileDrop(CDumpDialog& dialog, bool onOutputEdit)
    : m_dialog(dialog), m_bOnOutputEdit(onOutputEdit)
{
}

bool FileDrop::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names)
{
    std::vector<std::string> paths;
    // Names in the file system's encoding, as the dialog holds paths.
    for (const wxString& name : names)
        paths.emplace_back(static_cast<const char*>(name.fn_str()));
    return m_dialog.OnDropFiles(paths, m_bOnOutputEdit);
}

void FileDrop::AcceptFiles(wxWindow& dialogWindow, CDumpDialog& dialog, int outputEditId)
{
    // Each window owns its target.
    dialogWindow.SetDropTarget(new FileDrop(dialog, false));
    for (wxWindow* child : dialogWindow.GetChildren())
        child->SetDropTarget(new FileDrop(dialog, child->GetId() == outputEditId));
}
