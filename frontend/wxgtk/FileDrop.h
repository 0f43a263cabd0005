#pragma once

#include <wx/dnd.h>

class CDumpDialog;

// Files dropped on the main dialog from a file manager. Every control of
// the dialog has one, so that an edit does not take a dropped file's name
// as text: the one on the output edit offers the file as the output (the
// dialog decides whether that edit takes it), all others as the input. A
// drop of text is no drop of files and is not taken.
class FileDrop : public wxFileDropTarget {
public:
    FileDrop(CDumpDialog& dialog, bool onOutputEdit);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override;

    // Gives the dialog window and each of its controls a drop target.
    static void AcceptFiles(wxWindow& dialogWindow, CDumpDialog& dialog, int outputEditId);

private:
    CDumpDialog& m_dialog;
    bool m_bOnOutputEdit;
};
