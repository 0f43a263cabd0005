#include "dialog/CDumpDialog.h"

#include "run/ConversionRun.h"
#include "run/DerivedOutputName.h"
#include "dialog/DialogWindow.h"
#include "run/FileAccess.h"
#include "values/FormatPreset.h"
#include "resources/ResourceIds.h"

CDumpDialog::CDumpDialog(const AppPaths& paths) : m_paths(paths) {}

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
    DialogControls& w = *m_pWindow;
    m_texts.Show(w, IDC_INPUT, m_strInputFile);
    w.SetCheck(IDC_OPEN_OUTPUT, m_bOpenOutput != 0);
    w.SetCheck(IDC_SAME_AS_INPUT, m_bSameAsInput != 0);
    const bool derived = m_bSameAsInput != 0;
    m_texts.Show(w, IDC_OUTPUT_EXT, derived ? m_strOutputExt : std::string());
    w.EnableControl(IDC_OUTPUT_EXT, derived);
    m_texts.Show(w, IDC_OUTPUT, derived ? std::string() : m_strOutputFile);
    w.EnableControl(IDC_OUTPUT, !derived);
    w.EnableControl(IDC_BROWSE_OUTPUT, !derived);

    // A damaged settings file may hold a row outside the table: row 0 then.
    w.SelectRow(IDC_FORMAT_PRESET, PresetIndex(m_nFormatPreset));
    const FormatPreset& row = PresetRow(m_nFormatPreset);
    const bool custom = IsCustomPreset(row);
    // A preset's format is plain ASCII: the same bytes in every encoding.
    m_texts.Show(w, IDC_LINE_FORMAT, custom ? m_strCustomFormat : std::string(row.pszFormat));
    w.EnableControl(IDC_LINE_FORMAT, custom);

    m_texts.Show(w, IDC_FILLER, m_strFiller);
    m_texts.Show(w, IDC_GAP_TEXT, m_strGapText);
    w.SetCheck(IDC_SORT_OUTPUT, m_bSortOutput != 0);
    m_texts.Show(w, IDC_S0_FORMAT, m_strS0Format);
    m_texts.Show(w, IDC_S9_FORMAT, m_strS9Format);
    m_texts.Show(w, IDC_H01_FORMAT, m_strH01Format);
    m_texts.Show(w, IDC_H02_FORMAT, m_strH02Format);
    m_texts.Show(w, IDC_H03_FORMAT, m_strH03Format);
    m_texts.Show(w, IDC_H04_FORMAT, m_strH04Format);
    m_texts.Show(w, IDC_H05_FORMAT, m_strH05Format);
}

void CDumpDialog::TakeValues()
{
    if (!m_pWindow)
        return;
    const DialogControls& w = *m_pWindow;
    m_texts.Take(w, IDC_INPUT, m_strInputFile);
    m_bOpenOutput = w.GetCheck(IDC_OPEN_OUTPUT) ? 1 : 0;
    m_bSameAsInput = w.GetCheck(IDC_SAME_AS_INPUT) ? 1 : 0;
    if (m_bSameAsInput != 0)
        m_texts.Take(w, IDC_OUTPUT_EXT, m_strOutputExt);
    else
        m_texts.Take(w, IDC_OUTPUT, m_strOutputFile);

    const int selection = w.GetSelectedRow(IDC_FORMAT_PRESET);
    m_nFormatPreset = selection < 0 ? 0 : selection;
    if (IsCustomPreset(PresetRow(m_nFormatPreset))) {
        m_texts.Take(w, IDC_LINE_FORMAT, m_strCustomFormat);
        m_strLineFormat = m_strCustomFormat;
    } else {
        m_texts.Take(w, IDC_LINE_FORMAT, m_strLineFormat);
    }

    m_texts.Take(w, IDC_FILLER, m_strFiller);
    m_texts.Take(w, IDC_GAP_TEXT, m_strGapText);
    m_bSortOutput = w.GetCheck(IDC_SORT_OUTPUT) ? 1 : 0;
    m_texts.Take(w, IDC_S0_FORMAT, m_strS0Format);
    m_texts.Take(w, IDC_S9_FORMAT, m_strS9Format);
    m_texts.Take(w, IDC_H01_FORMAT, m_strH01Format);
    m_texts.Take(w, IDC_H02_FORMAT, m_strH02Format);
    m_texts.Take(w, IDC_H03_FORMAT, m_strH03Format);
    m_texts.Take(w, IDC_H04_FORMAT, m_strH04Format);
    m_texts.Take(w, IDC_H05_FORMAT, m_strH05Format);
}

// A run from the controls as they stand; a refused or cancelled run leaves
// them as typed.
void CDumpDialog::OnExecute()
{
    if (!m_pWindow)
        return;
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
    m_bSameAsInput = m_pWindow->GetCheck(IDC_SAME_AS_INPUT) ? 1 : 0;
    if (m_bSameAsInput == 1)
        m_strBrowsedOutput.clear();
    ShowValues();
}

void CDumpDialog::OnKillFocusOutputExt()
{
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
    if (paths.empty() || IsBusy() || !FileAccess::IsRegularFile(paths.front()))
        return false;
    const std::string& path = paths.front();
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
    if (--m_dialog.m_nBusy == 0)
        m_dialog.TakeWaitingFile();
}
