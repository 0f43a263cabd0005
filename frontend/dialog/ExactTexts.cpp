/*
 * Show sets an edit's text and reads it back; only when that differs does it record the value's
 * hash and size with the shown text. Take keeps the value while all three still match.
 */
#include "dialog/ExactTexts.h"

#include <functional>

#include "dialog/DialogWindow.h"

void ExactTexts::Show(DialogControls& controls, int id, const std::string& value)
{
    controls.SetText(id, value);
    std::string shown = controls.GetText(id);
    // A value shown exactly needs no record, so an earlier one for this edit is dropped.
    if (shown == value)
        m_kept.erase(id);
    else
        m_kept[id] = Kept{std::hash<std::string>{}(value), value.size(), std::move(shown)};
}

void ExactTexts::Take(const DialogControls& controls, int id, std::string& value) const
{
    std::string text = controls.GetText(id);
    const auto kept = m_kept.find(id);
    if (kept != m_kept.end() && kept->second.shown == text && kept->second.size == value.size() &&
        kept->second.fingerprint == std::hash<std::string>{}(value))
        return;
    value = std::move(text);
}
