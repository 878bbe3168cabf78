#pragma once

// What the player asks of one step of play, gathered once per update from whatever drives
// play (the keyboard; a replay or a pad fill the same record). The world steps on this
// record alone and cannot tell where it came from.
struct PlayInput {
    // The play bindings held during the step.
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool jump = false;
    // Toggles pressed since the last step; each flips its switch once however often it came.
    bool pause = false;
    bool slow = false;
};
