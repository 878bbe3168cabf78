#pragma once

// Pad buttons bound to the seven actions of play, beside their keys; -1: no button. The
// directions also come from the left stick and the d-pad whatever is bound here. Kept by the
// game for the run and changed by the rebinding screen, like the key bindings.
struct PadBindings {
    int up = -1;
    int down = -1;
    int left = -1;
    int right = -1;
    int jump = 0;
    int pause = 7;  // Start on common pads
    int slow = 1;
};
