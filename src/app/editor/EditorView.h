#pragma once

#include <cmath>
#include <glm/vec2.hpp>

#include "world/LevelGeometry.h"

// How the editor shows the world in the window: the world point at the window's top-left
// corner and the window pixels one world pixel takes. Everything the editor draws over the
// level and every cursor position it reads goes through this, so a zoomed view needs no
// other change.
struct EditorView {
    glm::vec2 camera{0.f, 0.f};  // world pixels, as drawn (whole pixels)
    float scale = WorldScale;    // window pixels per world pixel

    glm::vec2 toWindow(glm::vec2 world) const { return scale * (world - camera); }
    glm::vec2 toWorld(glm::vec2 window) const { return window / scale + camera; }
    // One tile's side in window pixels.
    float cellPixels() const { return TileSize * scale; }
    // The window position of a cell's top-left corner.
    glm::vec2 cellCorner(glm::ivec2 cell) const { return toWindow(glm::vec2(cell) * TileSize); }
};
