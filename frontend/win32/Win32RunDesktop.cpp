#include "win32/Win32RunDesktop.h"

#include <shellapi.h>

#include "win32/MessageBox.h"
#include "system/WideText.h"

RunDesktop::BoxAnswer Win32RunDesktop::ShowMessage(const std::string& text, BoxType type)
{
    // No icon of its own was asked for: the exclamation mark is the
    // framework's default, the question included.
    const UINT style = (type == BoxType::OkCancel) ? (MB_OKCANCEL | MB_ICONEXCLAMATION)
                                                   : (MB_OK | MB_ICONEXCLAMATION);
    return ShowMessageBox(m_hOwner, text, style) == IDOK ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

// Started and left to itself; a result above 32 means it was. The "W"
// call: the path is code page 932, which the "A" call would read in the
// locale's ANSI code page.
bool Win32RunDesktop::OpenDocument(const std::string& path)
{
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", WidenCp932(path).c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void Win32RunDesktop::BeginBusy()
{
    m_hOldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void Win32RunDesktop::EndBusy()
{
    SetCursor(m_hOldCursor);
}
