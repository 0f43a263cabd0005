#include "wxgtk/WxStartupPlatform.h"

#include <thread>
#include <wx/app.h>
#include <wx/msgdlg.h>

#include "dialog/CDumpDialog.h"
#include "wxgtk/DumpDialogWindow.h"
#include "wxgtk/ForegroundWindow.h"
#include "startup/SingleInstance.h"

namespace {

// The program's name, the caption of every message box.
constexpr const char* kMessageCaption = "Trelk_Dump";

}  // namespace

bool WxStartupPlatform::BringRunningInstanceForward(const std::string& file)
{
    // flock has no timed wait: the wait is a pause before the next try.
    const InstanceClaimSteps steps{
        [this](std::chrono::milliseconds wait) {
            std::this_thread::sleep_for(wait);
            return m_instanceLock.TryTake();
        },
        [&file] { return SingleInstance::SignalRunningInstance(file); }};
    return !ClaimInstance(steps);
}

// While the dialog is open, a second start of the same account brings it
// (or its open pop-up) forward instead of opening another one, and hands
// over the file it was given.
void WxStartupPlatform::RunDialog(CDumpDialog& dialog)
{
    DumpDialogWindow window(dialog);
    wxTheApp->SetTopWindow(&window);
    SingleInstance endpoint([&window, &dialog](const std::string& file) {
        BringToForeground(window);
        if (!file.empty())
            dialog.OpenFile(file);
    });
    endpoint.Serve();
    window.ShowModal();
}

void WxStartupPlatform::ShowError(const char* text)
{
    wxMessageBox(wxString::FromUTF8(text), kMessageCaption, wxOK | wxICON_ERROR, nullptr);
}
