#pragma once

#include <glm/vec2.hpp>

#include "app/editor/EditorView.h"

// The editor's zoom: a ladder of scales from the play scale (step 0) out to the whole level
// in view (the last step). Which scales a window has depends on its size, so the zoom keeps
// only its step and reads the scale against the window each time; a window grown or shrunk
// under a zoomed view lands on the nearest step it still has.
class EditorZoom {
public:
    // The fixed steps, window pixels per world pixel, from the play scale out. A window
    // keeps those above its whole-level scale and ends the ladder with that one.
    static constexpr float Ladder[] = {WorldScale, 1.5f, 1.f, 0.75f, 0.5f, 0.375f, 0.25f};
    static constexpr int LadderSteps = sizeof Ladder / sizeof Ladder[0];

    // The scale at which the whole level (4096 x 1024 world pixels) just fits a window of
    // `window` pixels; never more than the play scale.
    static float wholeLevelScale(glm::vec2 window);
    // How many steps a window of this size has, the whole-level view included.
    static int stepCount(glm::vec2 window);
    // The scale of `step` (clamped to the window's ladder).
    static float scaleAt(int step, glm::vec2 window);

    float scale(glm::vec2 window) const { return scaleAt(step, window); }
    // The step shown in a window of this size.
    int stepIn(glm::vec2 window) const;
    bool wholeLevel(glm::vec2 window) const { return stepIn(window) == stepCount(window) - 1; }
    // The scale as a share of the play scale, rounded: 100 at the play scale.
    int percent(glm::vec2 window) const;

    int step = 0;  // 0: the play scale; larger steps show more of the level
};

// The view at `scale` that keeps the cell under window point `at` (window pixels) under it,
// from the view `from`: the world point there stays put, moved at most half a world pixel
// inwards so that rounding the camera to whole pixels cannot slip it into the next cell.
// On an axis where the window shows at least the level's length, the camera is moved the
// least that puts the whole level in view (the level's edges win over the cursor's cell).
// The camera keeps whole world pixels where that rule places it.
EditorView zoomedView(const EditorView& from, float scale, glm::vec2 at, glm::vec2 window);
