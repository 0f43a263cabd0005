/*
 * Shows the about box modally over its parent; the procedure centres it on opening and closes it
 * on OK or cancel.
 */
#include "win32/CAboutDialog.h"

#include "win32/CenterWindow.h"
#include "resources/ResourceIds.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window);
        return TRUE;
    case WM_COMMAND:
        // OK, Enter, Esc and the close box.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The pressed identifier becomes the result of DialogBoxParamW, which DoModal
            // discards.
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    // FALSE leaves all other messages to the dialog manager.
    return FALSE;
}

}  // namespace

void CAboutDialog::DoModal()
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX), m_hParent, AboutProc,
                    0);
}
