#include "startup/RunningDialog.h"

#include <windows.h>

namespace {

// The system's predefined dialog class, by its atom.
const char* const kDialogClass = MAKEINTATOM(0x8002);
// The caption of template 102; the program never changes it.
const char* const kDialogTitle = "Trelk Dump";
// A running dialog in the middle of a conversion takes messages again once
// the converter has ended; one that does not within this time is asked again.
constexpr UINT kHandOverTimeoutMs = 5000;

// True when the dialog took the message: the file is then its own, at once
// or once its open message box, file dialog or about box has closed.
bool HandOver(HWND dialog, const std::string& file)
{
    if (file.size() > kOpenFileMaxBytes)
        return true;  // refused here, as the dialog would: no name is that long
    COPYDATASTRUCT data{};
    data.dwData = kOpenFileCopyDataTag;
    data.cbData = static_cast<DWORD>(file.size());
    data.lpData = const_cast<char*>(file.data());
    DWORD_PTR taken = 0;
    return SendMessageTimeoutW(dialog, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_NORMAL, kHandOverTimeoutMs, &taken) != 0;
}

}  // namespace

bool BringRunningDialogForward(const std::string& file)
{
    const HWND found = FindWindowA(kDialogClass, kDialogTitle);
    if (!found)
        return false;
    if (!file.empty() && !HandOver(found, file))
        return false;
    const HWND popup = GetLastActivePopup(found);
    SetForegroundWindow(found);
    if (IsIconic(found))
        ShowWindow(found, SW_SHOWNORMAL);
    if (popup && popup != found)
        SetForegroundWindow(popup);
    return true;
}
