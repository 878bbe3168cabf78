/*
 * Fits a design-sized screen into a window and converts pixels between the two. One scale serves
 * both axes; the conversions reuse it with the viewport's origin. A size of 0 or less gives the
 * default fit, whose scale of 1 keeps toDesign from dividing by zero.
 */
#include "render/ViewFit.h"

#include <algorithm>
#include <cmath>

ViewFit ViewFit::of(int windowWidth, int windowHeight, int designWidth, int designHeight, Scaling scaling) {
    ViewFit fit;
    if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) return fit;
    const float wide = static_cast<float>(windowWidth) / static_cast<float>(designWidth);
    const float tall = static_cast<float>(windowHeight) / static_cast<float>(designHeight);
    const float fits = std::min(wide, tall);
    const float whole = std::floor(fits);
    // With fits 2.2 the bar is 1.87, so Sharp takes 2; with 2.5 it is 2.125, so 2.5 stays.
    fit.scale = scaling == Scaling::Sharp && whole >= 1.f && whole >= SharpShare * fits ? whole : fits;
    fit.width =
        std::min(windowWidth, static_cast<int>(std::lround(fit.scale * static_cast<float>(designWidth))));
    fit.height =
        std::min(windowHeight, static_cast<int>(std::lround(fit.scale * static_cast<float>(designHeight))));
    // An odd leftover pixel goes to the right or bottom bar.
    fit.x = (windowWidth - fit.width) / 2;
    fit.y = (windowHeight - fit.height) / 2;
    return fit;
}

glm::ivec2 ViewFit::toDesign(int windowX, int windowY) const {
    const auto back = [this](int p, int origin) {
        // floor, not a bare cast, keeps pixels before the viewport negative: p - origin = -1 at
        // scale 2 gives -0.25, hence -1 and not 0.
        return static_cast<int>(std::floor((static_cast<float>(p - origin) + 0.5f) / scale));
    };
    return {back(windowX, x), back(windowY, y)};
}

glm::ivec2 ViewFit::toWindow(int designX, int designY) const {
    const auto out = [this](int p, int origin) {
        return origin + static_cast<int>(std::floor((static_cast<float>(p) + 0.5f) * scale));
    };
    return {out(designX, x), out(designY, y)};
}
