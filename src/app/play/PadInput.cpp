/*
 * Turns the state of one pad into play input and joins two such records into one. Stick, d-pad and
 * buttons are alternatives for a direction, so one of them is enough to hold it, while jump comes
 * from its button alone.
 */
#include "app/play/PadInput.h"

#include <SFML/Window/Joystick.hpp>

namespace {

// A negative binding stands for no button. It has to be caught before the cast, which would turn
// it into a huge button number.
bool held(const PadSource& pads, unsigned pad, int button) {
    return button >= 0 && pads.button(pad, static_cast<unsigned>(button));
}

}  // namespace

PlayInput heldPadInput(const PadSource* pads, const PadBindings& bindings) {
    PlayInput input;
    const int first = firstConnectedPad(pads);
    if (first < 0) return input;
    const auto pad = static_cast<unsigned>(first);
    const int stickX = padDirection(pads->axis(pad, sf::Joystick::X));
    const int stickY = padDirection(pads->axis(pad, sf::Joystick::Y));
    const int povX = padDirection(pads->axis(pad, sf::Joystick::PovX));
    const int povY = padDirection(pads->axis(pad, sf::Joystick::PovY));
    input.left = stickX < 0 || povX < 0 || held(*pads, pad, bindings.left);
    input.right = stickX > 0 || povX > 0 || held(*pads, pad, bindings.right);
    input.up = stickY < 0 || povY < 0 || held(*pads, pad, bindings.up);
    input.down = stickY > 0 || povY > 0 || held(*pads, pad, bindings.down);
    input.jump = held(*pads, pad, bindings.jump);
    return input;
}

PlayInput mergedPlayInput(const PlayInput& a, const PlayInput& b) {
    PlayInput out;
    out.left = a.left || b.left;
    out.right = a.right || b.right;
    out.up = a.up || b.up;
    out.down = a.down || b.down;
    out.jump = a.jump || b.jump;
    // Unlike the held bindings, toggles are combined by difference: set in both records they
    // cancel, as two flips in one update end where they began.
    out.pause = a.pause != b.pause;
    out.slow = a.slow != b.slow;
    return out;
}
