#pragma once

#include <cstdint>
#include <string>

#include "values/DumpValues.h"

class DialogControls;
class ExactTexts;

// How one control of the main dialog meets the dialog values: a row of the
// table (DumpDialogControls) that ShowValues and TakeValues both read, in
// the table's order. A row whose state depends on another value comes after
// that value's row, so a take sees that value as the controls give it.
struct ControlBinding {
    enum class Kind {
        // An edit and a text value. While not enabled it shows no text and
        // is not taken.
        Text,
        // A check box and a 0/1 value.
        Check,
        // The drop-down list and the preset index; no selection reads as
        // row 0, and so does a stored index outside the table.
        PresetList,
        // The line-format edit. While enabled (the custom row) it is the
        // custom format, which is also the line format; otherwise it shows
        // the selected preset's format and is taken as the line format.
        PresetFormat,
        // No value: only the enabled state.
        Button,
    };

    int id;
    Kind kind;
    std::string DumpValues::*text;  // Text; PresetFormat: the custom format
    int32_t DumpValues::*number;    // Check, PresetList
    // The control is enabled only while this holds. Null: always enabled,
    // and the control's enabled state is left alone.
    bool (*enabledWhile)(const DumpValues&);

    // Puts the value into the control. An edit's value stays exact in
    // `texts` when the edit cannot show it as it is.
    void Show(const DumpValues& values, DialogControls& controls, ExactTexts& texts) const;
    // Takes the control into the value, unless an edit still shows the
    // value that `texts` keeps exact.
    void Take(DumpValues& values, const DialogControls& controls, const ExactTexts& texts) const;

    bool Enabled(const DumpValues& values) const { return !enabledWhile || enabledWhile(values); }
};
