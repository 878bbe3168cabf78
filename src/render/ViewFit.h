#pragma once

#include <glm/vec2.hpp>

// Where a screen laid out for a design size lands in a window of any size: scaled to fit
// whole, centred, with black bars on the sides left over. Scales are whole numbers when
// the window holds the design at least once, so pixel art stays crisp; a window smaller
// than the design gets the largest fraction that fits. A window of the design size gets
// scale 1 and no bars.
struct ViewFit {
    float scale = 1.f;
    // The viewport in window pixels, origin at the window's top-left corner.
    int x = 0, y = 0, width = 0, height = 0;

    static ViewFit of(int windowWidth, int windowHeight, int designWidth, int designHeight);

    // True when the viewport covers the window exactly.
    bool fillsWindow(int windowWidth, int windowHeight) const {
        return x == 0 && y == 0 && width == windowWidth && height == windowHeight;
    }
    // The design pixel under a window pixel (its centre taken); outside the viewport the
    // answer lies outside the design too.
    glm::ivec2 toDesign(int windowX, int windowY) const;
    // The window pixel holding the centre of a design pixel.
    glm::ivec2 toWindow(int designX, int designY) const;
};
