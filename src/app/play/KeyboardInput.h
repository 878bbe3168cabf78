#pragma once

#include "world/PlayInput.h"

class KeyboardState;

// The play bindings the key events say are held, or were pressed since the last update (a
// tap shorter than an update still steps once). The toggles are left to the key events.
PlayInput playInputFrom(const KeyboardState& keys);
