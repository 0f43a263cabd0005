// Test entry for the tests that need the toolkit: brings wxWidgets up once,
// without a main loop of its own, turns its assertions into test failures,
// keeps a fault from hanging the program in a modal dialog, and runs gtest.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

namespace {

// The longest a dialog of these tests stays open, with room for a slow
// machine and the sanitizer builds.
constexpr int kModalLimitMs = 15000;

class ToolkitTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

// A modal dialog that nothing closes would hold the whole test program
// until ctest kills it, long after the fault. Dialogs that a test answers
// through wxTEST_DIALOG never get here (that hook comes first). Of the
// rest, a message box is refused at once: no test shows one for real, and
// only a click would close it. Any other dialog still open after
// kModalLimitMs is closed. Either way the running test fails.
class ModalWatchdog : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            ADD_FAILURE() << "a message box that no test answers: \"" << box->GetMessage().utf8_str()
                          << "\"";
            return wxID_CANCEL;
        }
        auto timer = std::make_unique<wxTimer>();
        timer->Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            const wxString kind = dialog->GetClassInfo()->GetClassName();
            ADD_FAILURE() << "the " << kind.utf8_str() << " \"" << dialog->GetTitle().utf8_str()
                          << "\" still open after " << kModalLimitMs / 1000 << " s: closed";
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        timer->StartOnce(kModalLimitMs);
        m_timers[dialog] = std::move(timer);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override { m_timers.erase(dialog); }

private:
    std::map<wxDialog*, std::unique_ptr<wxTimer>> m_timers;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // A command that reads standard input by mistake ends at once instead
    // of waiting on the terminal or on the pipe the tests were started from.
    if (!std::freopen("/dev/null", "r", stdin))
        return 2;
    wxApp::SetInstance(new ToolkitTestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!wxTheApp->CallOnInit())
        return 2;
    wxSetAssertHandler(FailOnAssert);
    int result = 0;
    {
        ModalWatchdog watchdog;
        watchdog.Register();
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
