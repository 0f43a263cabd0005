#include "wxgtk/WxRunDesktop.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <unistd.h>

RunDesktop::BoxAnswer WxRunDesktop::ShowMessage(const std::string& text, BoxType type)
{
    // The question carries the exclamation icon too: no icon of its own was
    // asked for, and that is the framework's default.
    const long style = (type == BoxType::OkCancel) ? (wxOK | wxCANCEL | wxICON_EXCLAMATION)
                                                   : (wxOK | wxICON_EXCLAMATION);
    wxMessageDialog box(m_parent, wxString::FromUTF8(text), "Trelk_Dump", style);
    return box.ShowModal() == wxID_OK ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

// Started and left to itself. The path is a full one, so it never reads
// as an option, and goes as one argument with its bytes unchanged.
bool WxRunDesktop::OpenDocument(const std::string& path)
{
    if (::access(m_opener.c_str(), X_OK) != 0)
        return false;
    const char* const argv[] = {m_opener.c_str(), path.c_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}

void WxRunDesktop::BeginBusy()
{
    wxBeginBusyCursor();
}

void WxRunDesktop::EndBusy()
{
    wxEndBusyCursor();
}
