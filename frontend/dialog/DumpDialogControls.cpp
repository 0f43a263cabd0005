/*
 * Defines the binding table that ShowValues and TakeValues walk in order, together with the
 * conditions that enable its rows.
 */
#include "dialog/DumpDialogControls.h"

#include "resources/ResourceIds.h"
#include "values/FormatPreset.h"

namespace {

using Kind = ControlBinding::Kind;
using V = DumpValues;

// With "same as the input" ticked the output name is derived from the input
// with the extension given; otherwise the output is named in full.
bool SameAsInput(const DumpValues& values)
{
    // This test and OutputNamed test the same value in opposite ways, so exactly one of the
    // extension edit and the output edit is enabled. The browse-output button follows the output
    // edit.
    return values.m_bSameAsInput != 0;
}

bool OutputNamed(const DumpValues& values)
{
    return values.m_bSameAsInput == 0;
}

bool CustomPresetSelected(const DumpValues& values)
{
    // Depends on m_nFormatPreset, so the preset list's row has to come before the line-format row
    // in the table.
    return IsCustomPreset(PresetRow(values.m_nFormatPreset));
}

}  // namespace

// The same-as-input check box comes before the two edits it enables, so a take updates
// m_bSameAsInput before their Enabled test reads it.
const ControlBinding g_dumpDialogControls[kDumpDialogControlCount] = {
    {IDC_INPUT, Kind::Text, &V::m_strInputFile, nullptr, nullptr},
    {IDC_OPEN_OUTPUT, Kind::Check, nullptr, &V::m_bOpenOutput, nullptr},
    {IDC_SAME_AS_INPUT, Kind::Check, nullptr, &V::m_bSameAsInput, nullptr},
    {IDC_OUTPUT_EXT, Kind::Text, &V::m_strOutputExt, nullptr, SameAsInput},
    {IDC_OUTPUT, Kind::Text, &V::m_strOutputFile, nullptr, OutputNamed},
    {IDC_BROWSE_OUTPUT, Kind::Button, nullptr, nullptr, OutputNamed},
    {IDC_FORMAT_PRESET, Kind::PresetList, nullptr, &V::m_nFormatPreset, nullptr},
    {IDC_LINE_FORMAT, Kind::PresetFormat, &V::m_strCustomFormat, nullptr, CustomPresetSelected},
    {IDC_FILLER, Kind::Text, &V::m_strFiller, nullptr, nullptr},
    {IDC_GAP_TEXT, Kind::Text, &V::m_strGapText, nullptr, nullptr},
    {IDC_SORT_OUTPUT, Kind::Check, nullptr, &V::m_bSortOutput, nullptr},
    {IDC_S0_FORMAT, Kind::Text, &V::m_strS0Format, nullptr, nullptr},
    {IDC_S9_FORMAT, Kind::Text, &V::m_strS9Format, nullptr, nullptr},
    {IDC_H01_FORMAT, Kind::Text, &V::m_strH01Format, nullptr, nullptr},
    {IDC_H02_FORMAT, Kind::Text, &V::m_strH02Format, nullptr, nullptr},
    {IDC_H03_FORMAT, Kind::Text, &V::m_strH03Format, nullptr, nullptr},
    {IDC_H04_FORMAT, Kind::Text, &V::m_strH04Format, nullptr, nullptr},
    {IDC_H05_FORMAT, Kind::Text, &V::m_strH05Format, nullptr, nullptr},
};
