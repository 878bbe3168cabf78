/*
 * Reads the five movement keys into a fresh record, leaving pause and slow as a new PlayInput has
 * them.
 */
#include "app/play/KeyboardInput.h"

#include "ui/KeyBindings.h"
#include "ui/KeyboardState.h"

PlayInput playInputFrom(const KeyboardState& keys) {
    PlayInput input;
    input.left = keys.heldOrTapped(keyLeft);
    input.right = keys.heldOrTapped(keyRight);
    input.up = keys.heldOrTapped(keyUp);
    input.down = keys.heldOrTapped(keyDown);
    input.jump = keys.heldOrTapped(keyJump);
    return input;
}
