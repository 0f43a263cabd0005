#include "win32/Win32RunPlatform.h"

#include <shellapi.h>

#include "run/CommandShell.h"
#include "win32/MessageBox.h"
#include "system/WideText.h"

RunPlatform::BoxAnswer Win32RunPlatform::ShowMessage(const std::string& text, BoxType type)
{
    // No icon of its own was asked for: the exclamation mark is the
    // framework's default, the question included.
    const UINT style = (type == BoxType::OkCancel) ? (MB_OKCANCEL | MB_ICONEXCLAMATION)
                                                   : (MB_OK | MB_ICONEXCLAMATION);
    return ShowMessageBox(m_hOwner, text, style) == IDOK ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

int Win32RunPlatform::RunCommand(const ShellCommand& command)
{
    return ::RunCommand(command);
}

// Started and left to itself; a result above 32 means it was. The "W"
// call: the path is code page 932, which the "A" call would read in the
// locale's ANSI code page.
bool Win32RunPlatform::OpenDocument(const std::string& path)
{
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", WidenCp932(path).c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void Win32RunPlatform::BeginBusy()
{
    m_hOldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void Win32RunPlatform::EndBusy()
{
    SetCursor(m_hOldCursor);
}
