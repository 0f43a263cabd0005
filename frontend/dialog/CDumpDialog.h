#pragma once

#include <string>
#include <vector>

#include "dialog/ExactTexts.h"
#include "run/CommandShell.h"
#include "values/DumpValues.h"

struct AppPaths;
class DialogWindow;

// The main dialog (template 102) and the holder of the dialog values. It
// knows no toolkit: it reaches its controls by identifier through the
// window that shows it (DialogWindow), which calls its handlers.
//
// Values and controls are two copies: ShowValues writes every control from
// the values, TakeValues reads every control back (only a run does that),
// both through the one table that pairs them (DumpDialogControls), and a
// few handlers take one value each. Nothing else syncs them.
class CDumpDialog : public DumpValues {
public:
    // Every value at its default. The paths name the run's files; they
    // must outlive the dialog. A run's commands go to the platform's shell,
    // or to the runner given, which must outlive the dialog as well.
    explicit CDumpDialog(const AppPaths& paths);
    CDumpDialog(const AppPaths& paths, CommandRunner& commands);

    // The window that shows the dialog, from its creation to its end.
    // Without one, the operations on controls do nothing.
    void Attach(DialogWindow& window);
    void Detach();

    // The window has its controls: fill the presets list, show the values.
    void OnInitDialog();

    void FillFormatCombo();
    void ShowValues();
    void TakeValues();

    // Handlers of the controls and the menu.
    void OnExecute();
    void OnDefaults();
    void OnBrowseInput();
    void OnBrowseOutput();
    void OnSameAsInput();
    void OnKillFocusOutputExt();
    void OnOpenOutput();
    void OnSelChangeFormat();
    // True when the command was the about entry and the about box has run;
    // false for any other command, which gets the default processing.
    bool OnSysCommand(unsigned id);

    // The one way a chosen file becomes the input, for the browse button,
    // a drop and the command line alike: the path is shown, its folder
    // becomes the current directory (a relative path typed later means a
    // file there), and with "same as the input" ticked the output name is
    // derived from it at once, as a run would.
    void TakeInputPath(const std::string& path);

    // Files dropped on the dialog: the first one counts. Dropped on the
    // output edit while that edit is enabled, it becomes the output (and
    // the run asks about overwriting it); anywhere else, the input. True
    // when it was taken; false, with nothing changed, when it is no file
    // (a folder, a device, gone) or a handler's own window is open.
    bool OnDropFiles(const std::vector<std::string>& paths, bool onOutputEdit);

    // A file named on the command line, or handed over by a later start.
    // While a handler's own window is open (a message box of a run, a file
    // dialog, the about box) it waits, and is taken once that handler is
    // over: a run in progress never sees its input change. A later file
    // replaces a waiting one. A name that is no file is skipped.
    void OpenFile(const std::string& path);

    // A handler that may open a window of its own is running.
    bool IsBusy() const { return m_nBusy > 0; }

private:
    // Marks a handler as running; the last one to end takes the waiting file.
    class BusyScope {
    public:
        explicit BusyScope(CDumpDialog& dialog);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    private:
        CDumpDialog& m_dialog;
    };

    void TakeWaitingFile();
    CommandRunner& Commands() { return m_pCommands ? *m_pCommands : m_shell; }

    const AppPaths& m_paths;
    CommandShell m_shell;
    CommandRunner* m_pCommands = nullptr;  // none: m_shell
    DialogWindow* m_pWindow = nullptr;
    ExactTexts m_texts;  // edits whose control cannot show their value as it is
    int m_nBusy = 0;
    std::string m_strWaitingFile;  // handed over while busy; empty: none
};
