#pragma once

#include <glm/vec2.hpp>

// Where a screen laid out for a design size lands in a window of any size: scaled to fit
// whole, centred, with black bars on the sides left over. Texture art is sampled nearest
// neighbour at any scale, so pixels stay sharp. A window of the design size gets scale 1
// and no bars.
struct ViewFit {
    // How the scale is chosen. Sharp: a whole-number scale, every art pixel the same number
    // of window pixels, where one fills at least SharpShare of what the largest scale would
    // (of the height, on a screen wider than the design); otherwise, and always below scale
    // 1, the largest fraction that fits. Fill: always the largest fraction.
    enum class Scaling { Sharp, Fill };
    // At 1920 x 1080 scale 1 fills 59 % of the height (0.59 of the largest scale): the
    // largest fraction, 1.6875, is taken. At 1700 x 1300 scale 2 fills 98 %: it is kept.
    static constexpr float SharpShare = 0.85f;

    float scale = 1.f;
    // The viewport in window pixels, origin at the window's top-left corner.
    int x = 0, y = 0, width = 0, height = 0;

    static ViewFit of(int windowWidth, int windowHeight, int designWidth, int designHeight,
                      Scaling scaling = Scaling::Sharp);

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
