#include "ExactTexts.h"

#include "DialogWindow.h"

void ExactTexts::Show(DialogControls& controls, int id, const std::string& value)
{
    controls.SetText(id, value);
    std::string shown = controls.GetText(id);
    if (shown == value)
        m_kept.erase(id);
    else
        m_kept[id] = Kept{value, std::move(shown)};
}

std::string ExactTexts::Take(const DialogControls& controls, int id) const
{
    std::string text = controls.GetText(id);
    const auto kept = m_kept.find(id);
    if (kept != m_kept.end() && kept->second.shown == text)
        return kept->second.value;
    return text;
}
