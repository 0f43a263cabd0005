#include "win32/Win32StartupPlatform.h"

#include "win32/MessageBox.h"
#include "startup/RunningDialog.h"
#include "win32/Win32DialogWindow.h"

// The window search alone would let starts at the same moment all pass
// before any of them has its window; the mutex decides among them, and the
// ones that lost look for the winner's window.
bool Win32StartupPlatform::BringRunningInstanceForward(const std::string& file)
{
    const InstanceClaimSteps steps{
        [this](std::chrono::milliseconds wait) { return m_instanceMutex.TryTake(wait); },
        [&file] { return BringRunningDialogForward(file); }};
    return !ClaimInstance(steps);
}

void Win32StartupPlatform::RunDialog(CDumpDialog& dialog)
{
    Win32DialogWindow window(dialog);
    window.DoModal();
}

// No owner: the main dialog's window does not exist at these points.
void Win32StartupPlatform::ShowError(const char* text)
{
    ShowMessageBox(nullptr, text, MB_OK | MB_ICONERROR);
}
