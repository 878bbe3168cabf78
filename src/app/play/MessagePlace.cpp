/*
 * Slides a message box up and down a centred column and scores each row by the area it would hide.
 * The first row scoring zero ends the search; failing that, the lowest score wins, and a tie stays
 * with the row tried earlier. A message too tall for the allowed range has no row to try and gets
 * the preferred top back.
 */
#include "app/play/MessagePlace.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

namespace {

// How much of `keepClear`, widened by the margin, a message box covers.
float covered(const ScreenBox& message, const std::vector<ScreenBox>& keepClear) {
    float area = 0.f;
    for (const ScreenBox& box : keepClear) {
        const glm::vec2 low = glm::max(message.low, box.low - MessagePlace::Margin);
        const glm::vec2 high = glm::min(message.high, box.high + MessagePlace::Margin);
        // Boxes that merely touch add nothing, so a clear row scores exactly zero, which the
        // search tests for.
        if (low.x < high.x && low.y < high.y) area += (high.x - low.x) * (high.y - low.y);
    }
    return area;
}

}  // namespace

float messageTop(glm::vec2 size, glm::vec2 screen, float preferredTop,
                 const std::vector<ScreenBox>& keepClear) {
    const float left = std::round((screen.x - size.x) / 2.f);
    // The last top that still fits: a message 32 high on a screen of 600 may start at 562 at most.
    const float lowest = screen.y - MessagePlace::Margin - size.y;
    const auto at = [&](float top) { return ScreenBox{{left, top}, {left + size.x, top + size.y}}; };
    float best = preferredTop, bestCover = std::numeric_limits<float>::infinity();
    const auto tryTop = [&](float top) {
        if (top < MessagePlace::TopLimit || top > lowest) return false;
        const float cover = covered(at(top), keepClear);
        if (cover < bestCover) best = top, bestCover = cover;
        return cover == 0.f;
    };
    if (tryTop(preferredTop)) return preferredTop;
    for (float distance = MessagePlace::Step; distance <= screen.y; distance += MessagePlace::Step)
        if (tryTop(preferredTop - distance) || tryTop(preferredTop + distance)) return best;
    return best;
}
