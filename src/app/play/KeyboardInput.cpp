#include "app/play/KeyboardInput.h"

#include "render/GHandler.h"
#include "ui/KeyBindings.h"
#include "ui/KeyChars.h"

PlayInput heldPlayInput() {
    PlayInput input;
    // Without the game's window there is no keyboard to ask, nor a display.
    if (!gHandler.window) return input;
    input.left = isKeyHeldNow(keyLeft);
    input.right = isKeyHeldNow(keyRight);
    input.up = isKeyHeldNow(keyUp);
    input.down = isKeyHeldNow(keyDown);
    input.jump = isKeyHeldNow(keyJump);
    return input;
}
