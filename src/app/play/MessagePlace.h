#pragma once

#include <glm/vec2.hpp>
#include <vector>

// A rectangle of the screen, design pixels, right and bottom exclusive.
struct ScreenBox {
    glm::vec2 low{0.f}, high{0.f};
};

// Where a message of `size` (design pixels), centred across a screen of `screen`, goes so
// that it covers none of `keepClear` (each widened by Margin): the top of the first clear row
// of the screen, trying `preferredTop` first, then rows ever farther from it, up first at
// equal distance, from TopLimit down to the bottom less Margin. Where no row is clear, the
// row covering the least of them.
float messageTop(glm::vec2 size, glm::vec2 screen, float preferredTop,
                 const std::vector<ScreenBox>& keepClear);

namespace MessagePlace {
constexpr float Margin = 6.f;     // design pixels between the message and what it keeps clear of
constexpr float TopLimit = 96.f;  // clear of the hearts and the level's name under them
constexpr float Step = 4.f;       // design pixels between the rows tried
}  // namespace MessagePlace
