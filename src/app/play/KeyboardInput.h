#pragma once

#include "world/PlayInput.h"

// The play bindings held on the real keyboard now; nothing held while the renderer has no
// window (tests, tools). The toggles are left to the key events.
PlayInput heldPlayInput();
