#pragma once

#include <glm/glm.hpp>

#include "ui/GForm.h"

// A form that takes hoverColour while the cursor is over it, optionally after a delay in
// frames, and can show its children only while highlighted. Counts in draw calls.
class GMouseOver : public GForm {
public:
    GMouseOver() = default;

    // Tests the cursor against the rectangle position..position + (width, height) in the
    // parent's frame (strictly inside; origin, rotation and layer scale ignored), draws the
    // quad in the normal colour (always opaque) or hoverColour, then the children in this
    // element's own frame, untranslated.
    void draw(GHandler& handler) override;

    int hoverCountdown = 0;  // hovered frames still to wait; keeps falling below 0
    int hoverDelay = 0;      // frames; the countdown restarts here while the cursor is outside
    bool childrenOnHover = false;
    glm::vec4 hoverColour{1.f, 1.f, 1.f, 1.f};
};
