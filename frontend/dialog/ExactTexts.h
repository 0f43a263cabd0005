#pragma once

#include <cstddef>
#include <map>
#include <string>

class DialogControls;

// Keeps each edit's value exact when its control cannot show it as it is:
// bytes that are no valid text in the platform's encoding (a Linux file
// name is any bytes; it is shown with replacement characters) or a text
// longer than an edit holds (shown cut). As long as the control still
// shows what it was given, the value stays as it is; once the user has
// edited it, the control's text is the value. Only a fingerprint of such a
// value is kept here, not a second copy: a value of any size costs its own
// size once.
class ExactTexts {
public:
    void Show(DialogControls& controls, int id, const std::string& value);
    // Takes the control's text into the value, unless the control still
    // shows this very value as it was given.
    void Take(const DialogControls& controls, int id, std::string& value) const;

private:
    struct Kept {
        std::size_t fingerprint;  // of the value the control was given
        std::size_t size;
        std::string shown;        // what the control gives back for it
    };
    std::map<int, Kept> m_kept;  // only the edits that could not show their value
};
