#pragma once

#include "ui/GForm.h"

class ButtonHook;

// A form that reports a left-button press to its hook together with its id. Its visible
// children are part of its clickable shape, so a press on a label or highlight reaches it.
class GButton : public GForm {
public:
    GButton() = default;

    // The form's quad (never this class's drawShape), then the visible children.
    void draw(GHandler& handler) override;
    // The quad and the visible children's shapes.
    void drawShape(GHandler& handler) override;
    // Left presses only: hook->onButton(buttonId, this). Releases and other buttons do nothing.
    void onClick(GHandler& handler, bool right, bool pressed) override;

    ButtonHook* hook = nullptr;  // not owned; null ignores clicks
    int buttonId = 0;
};
