#pragma once

#include "world/PlayInput.h"

// Slow motion runs the world at a fifth of its speed.
constexpr float SlowMotionScale = 0.2f;

// Flips the switches of play that a step's toggles name: the pause, and slow motion between
// full speed and SlowMotionScale. The playing screen and every replay of a run step on the
// same rule, so a run plays back as it was played.
inline void flipPlaySwitches(const PlayInput& input, bool& paused, float& timeScale) {
    if (input.slow) timeScale = timeScale == 1.f ? SlowMotionScale : 1.f;
    if (input.pause) paused = !paused;
}
