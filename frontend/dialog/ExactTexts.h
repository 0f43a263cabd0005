#pragma once

#include <map>
#include <string>

class DialogControls;

// Keeps each edit's value exact when its control cannot show it as it is:
// bytes that are no valid text in the platform's encoding (a Linux file
// name is any bytes; it is shown with replacement characters) or a text
// longer than an edit holds (shown cut). As long as the control still
// shows what it was given, its value comes back unchanged; once the user
// has edited it, the control's text is the value.
class ExactTexts {
public:
    void Show(DialogControls& controls, int id, const std::string& value);
    std::string Take(const DialogControls& controls, int id) const;

private:
    struct Kept {
        std::string value;  // the bytes the dialog holds
        std::string shown;  // what the control gives back for them
    };
    std::map<int, Kept> m_kept;  // only the edits that could not show their value
};
