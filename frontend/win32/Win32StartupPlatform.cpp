#include "win32/Win32StartupPlatform.h"

#include <utility>

#include "startup/CurrentDirectory.h"
#include "win32/MessageBox.h"
#include "startup/NamedMutex.h"
#include "startup/RunningDialog.h"
#include "startup/SystemAccountName.h"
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

CurrentDirectoryName Win32StartupPlatform::CurrentDirectory()
{
    bool unspellable = false;
    std::optional<std::string> path = ::CurrentDirectory(&unspellable);
    return {std::move(path), unspellable};
}

std::optional<std::string> Win32StartupPlatform::AccountName()
{
    return SystemAccountName();
}

std::unique_ptr<NamedLock> Win32StartupPlatform::CreateLock(const std::string& name)
{
    return std::make_unique<NamedMutex>(name);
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
