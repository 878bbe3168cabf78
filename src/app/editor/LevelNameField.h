#pragma once

#include <string>

#include "ui/GTextField.h"

// The editor's save-as field: the engine's text field, typing with the Shift and Ctrl its
// key events carried (a chord sent by a macro is over before the frame that handles it)
// and keeping the name as typed, spaces at its end included; the key left of "=" types '-'
// and, with Shift, '_'. Ctrl+V pastes, Ctrl+C copies;
// any other Ctrl chord types nothing, so the chord that opens the field leaves it empty.
// Enter and Escape are the editor's to act on.
class LevelNameField : public GTextField {
public:
    LevelNameField();

    void onKeyPress(int code, KeyModifiers mods) override;
    // Empties the field.
    void clear();

    const std::string& name() const { return typed; }

    // The field was opened by a plain key (S on a level without a name), which it hears too
    // in the same dispatch: that press types nothing. Cleared by the press or the next frame.
    bool skipOpeningPress = false;

private:
    void show();

    std::string typed;
};
