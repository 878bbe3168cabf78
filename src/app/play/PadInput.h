#pragma once

#include "ui/PadBindings.h"
#include "ui/PadSource.h"
#include "world/PlayInput.h"

// What the first connected pad holds now, as play bindings: the left stick and the d-pad run
// and climb (stick Y and the d-pad's Y both point down when positive), the bound buttons do
// the rest. Nothing held without a pad. The toggles are left to the button events.
PlayInput heldPadInput(const PadSource* pads, const PadBindings& bindings);

// The held bindings of both records: a direction held on either is held. Opposite
// directions held at once (Right on the keyboard, the stick left) are both held, exactly as
// two opposite keys are. The toggles flip once for each record that has them.
PlayInput mergedPlayInput(const PlayInput& a, const PlayInput& b);
