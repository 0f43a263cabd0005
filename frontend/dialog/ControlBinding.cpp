/*
 * Applies one table row between the values and its control, according to its Kind. Show writes the
 * value and, for a row with a condition, the enabled state. Take skips disabled text edits, so
 * their hidden values survive it, while a disabled line-format edit is still taken as the line
 * format.
 */
#include "dialog/ControlBinding.h"

#include "dialog/DialogWindow.h"
#include "dialog/ExactTexts.h"
#include "values/FormatPreset.h"

namespace {

const std::string kNoText;

}  // namespace

void ControlBinding::Show(const DumpValues& values, DialogControls& controls,
                          ExactTexts& texts) const
{
    const bool enabled = Enabled(values);
    switch (kind) {
    case Kind::Text:
        // A disabled edit shows nothing but keeps its value, because Take skips it.
        texts.Show(controls, id, enabled ? values.*text : kNoText);
        break;
    case Kind::Check:
        controls.SetCheck(id, values.*number != 0);
        break;
    case Kind::PresetList:
        controls.SelectRow(id, PresetIndex(values.*number));
        break;
    case Kind::PresetFormat:
        // A preset's format is plain ASCII: the same bytes in every encoding.
        if (enabled)
            texts.Show(controls, id, values.*text);
        else
            texts.Show(controls, id, PresetRow(values.m_nFormatPreset).pszFormat);
        break;
    case Kind::Button:
        break;
    }
    if (enabledWhile)
        controls.EnableControl(id, enabled);
}

void ControlBinding::Take(DumpValues& values, const DialogControls& controls,
                          const ExactTexts& texts) const
{
    switch (kind) {
    case Kind::Text:
        if (Enabled(values))
            texts.Take(controls, id, values.*text);
        break;
    case Kind::Check:
        values.*number = controls.GetCheck(id) ? 1 : 0;
        break;
    case Kind::PresetList: {
        const int selection = controls.GetSelectedRow(id);
        values.*number = selection < 0 ? 0 : selection;
        break;
    }
    case Kind::PresetFormat:
        if (Enabled(values)) {
            texts.Take(controls, id, values.*text);
            // After a take on the custom row, the custom format and the line format hold the same
            // text.
            values.m_strLineFormat = values.*text;
        } else {
            texts.Take(controls, id, values.m_strLineFormat);
        }
        break;
    case Kind::Button:
        break;
    }
}
