/*
 * Carries out the main dialog's handlers on the values inherited from DumpValues, reaching the
 * controls only through the attached DialogWindow. Most handlers change one value and then show
 * everything again. Handlers that may open a window of their own hold a BusyScope. A file passed
 * to OpenFile while any scope is held waits until the count returns to zero.
 */
#include "dialog/CDumpDialog.h"

#include "run/ConversionRun.h"
#include "run/DerivedOutputName.h"
#include "dialog/DialogWindow.h"
#include "dialog/DumpDialogControls.h"
#include "run/FileAccess.h"
#include "values/FormatPreset.h"
#include "resources/ResourceIds.h"

CDumpDialog::CDumpDialog(const AppPaths& paths) : m_paths(paths) {}

// Commands() returns this runner; the one-argument constructor leaves m_pCommands null, so its
// runs go to m_shell.
CDumpDialog::CDumpDialog(const AppPaths& paths, CommandRunner& commands)
    : m_paths(paths), m_pCommands(&commands)
{
}

void CDumpDialog::Attach(DialogWindow& window)
{
    m_pWindow = &window;
}

void CDumpDialog::Detach()
{
    m_pWindow = nullptr;
}

void CDumpDialog::OnInitDialog()
{
    // The rows go in first, because showing the preset index selects a row and that needs a filled
    // list.
    FillFormatCombo();
    ShowValues();
}

void CDumpDialog::FillFormatCombo()
{
    if (!m_pWindow)
        return;
    // Each showing of the window starts from an empty list, as a newly
    // created window would.
    m_pWindow->ClearRows(IDC_FORMAT_PRESET);
    for (const FormatPreset& row : g_formatPresets)
        m_pWindow->AddRow(IDC_FORMAT_PRESET, row.pszDescription);
}

void CDumpDialog::ShowValues()
{
    if (!m_pWindow)
        return;
    for (const ControlBinding& control : g_dumpDialogControls)
        control.Show(*this, *m_pWindow, m_texts);
}

void CDumpDialog::TakeValues()
{
    if (!m_pWindow)
        return;
    for (const ControlBinding& control : g_dumpDialogControls)
        control.Take(*this, *m_pWindow, m_texts);
}

// A run from the controls as they stand; a refused or cancelled run leaves
// them as typed.
void CDumpDialog::OnExecute()
{
    if (!m_pWindow)
        return;
    // Held through the whole run, so a file handed over meanwhile is taken only when this scope
    // ends, after ShowValues.
    BusyScope busy(*this);
    TakeValues();
    if (ConversionRun(*this, m_paths, m_pWindow->Desktop(), Commands()).Execute())
        ShowValues();
}

void CDumpDialog::OnDefaults()
{
    SetDefaults();
    ShowValues();
}

void CDumpDialog::OnBrowseInput()
{
    if (!m_pWindow)
        return;
    BusyScope busy(*this);
    const auto chosen = m_pWindow->ChooseFile(DialogWindow::FileChoice::Input);
    if (chosen)
        TakeInputPath(chosen->path);
}

void CDumpDialog::OnBrowseOutput()
{
    if (!m_pWindow)
        return;
    BusyScope busy(*this);
    const auto chosen = m_pWindow->ChooseFile(DialogWindow::FileChoice::Output);
    if (!chosen)
        return;
    m_strOutputFile = chosen->path;
    // A name the Save dialog did not ask about is left to the run's question.
    m_strBrowsedOutput = chosen->overwriteAsked ? chosen->path : std::string();
    ShowValues();
}

void CDumpDialog::OnSameAsInput()
{
    if (!m_pWindow)
        return;
    // Read at once rather than left for TakeValues, so this ShowValues enables the extension edit
    // or the output edit to match the tick.
    m_bSameAsInput = m_pWindow->GetCheck(IDC_SAME_AS_INPUT) ? 1 : 0;
    if (m_bSameAsInput == 1)
        m_strBrowsedOutput.clear();
    ShowValues();
}

void CDumpDialog::OnKillFocusOutputExt()
{
    // Keeps the typed extension, so a later input path derives its output name with this extension
    // and not the previous one.
    if (m_pWindow)
        m_texts.Take(*m_pWindow, IDC_OUTPUT_EXT, m_strOutputExt);
}

void CDumpDialog::OnOpenOutput()
{
    if (m_pWindow)
        m_bOpenOutput = m_pWindow->GetCheck(IDC_OPEN_OUTPUT) ? 1 : 0;
}

void CDumpDialog::OnSelChangeFormat()
{
    if (!m_pWindow)
        return;
    const int selection = m_pWindow->GetSelectedRow(IDC_FORMAT_PRESET);
    // No selection (-1) reads as row 0, the same as a take of the list.
    m_nFormatPreset = selection < 0 ? 0 : selection;
    ShowValues();
}

bool CDumpDialog::OnSysCommand(unsigned id)
{
    // The low four bits belong to the system.
    if ((id & 0xFFF0u) != IDM_ABOUTBOX)
        return false;
    if (m_pWindow) {
        BusyScope busy(*this);
        m_pWindow->RunAboutBox();
    }
    return true;
}

void CDumpDialog::TakeInputPath(const std::string& path)
{
    m_strInputFile = path;
    FileAccess::EnterFolderOf(path);
    // The same name the next run derives: shown once 1013 is cleared.
    if (m_bSameAsInput != 0)
        m_strOutputFile = DerivedOutputName(FileAccess::FullPath(path), m_strOutputExt);
    ShowValues();
}

bool CDumpDialog::OnDropFiles(const std::vector<std::string>& paths, bool onOutputEdit)
{
    // Unlike OpenFile, a drop while busy is refused, not kept for later.
    if (paths.empty() || IsBusy() || !FileAccess::IsRegularFile(paths.front()))
        return false;
    const std::string& path = paths.front();
    // On the output edit while same-as-input is ticked (the edit is then disabled), the drop falls
    // through and becomes the input.
    if (onOutputEdit && m_bSameAsInput == 0) {
        m_strOutputFile = path;
        // Nobody asked about overwriting this file: the run will.
        m_strBrowsedOutput.clear();
        ShowValues();
        return true;
    }
    TakeInputPath(path);
    return true;
}

void CDumpDialog::OpenFile(const std::string& path)
{
    m_strWaitingFile = path;
    if (!IsBusy())
        TakeWaitingFile();
}

void CDumpDialog::TakeWaitingFile()
{
    if (m_strWaitingFile.empty())
        return;
    const std::string path = std::move(m_strWaitingFile);
    // Emptied explicitly, since a moved-from string need not be empty, and empty is what marks no
    // waiting file.
    m_strWaitingFile.clear();
    if (FileAccess::IsRegularFile(path))
        TakeInputPath(path);
}

CDumpDialog::BusyScope::BusyScope(CDumpDialog& dialog) : m_dialog(dialog)
{
    ++m_dialog.m_nBusy;
}

CDumpDialog::BusyScope::~BusyScope()
{
    // Only the outermost scope takes the file: with two scopes held the count goes from 2 to 1
    // with nothing done, then from 1 to 0 and the file is taken.
    if (--m_dialog.m_nBusy == 0)
        m_dialog.TakeWaitingFile();
}
