#include "app/editor/EditorOverlay.h"

#include <algorithm>
#include <cmath>

#include "render/GHandler.h"

namespace {

constexpr std::size_t DotEvery = 4;  // game steps between two dots of the route
constexpr float Dot = 3.f;           // pixels
// The grid's lines are drawn fully on cells of GridFull window pixels or more and fade out
// to nothing at GridGone: on smaller cells they would cover the tiles.
constexpr float GridFull = 8.f;
constexpr float GridGone = 4.f;
constexpr float GridAlpha = 0.25f;
constexpr float OutlineWidth = 2.f;  // pixels
constexpr float OutsideDim = 0.45f;  // alpha of the black over what lies outside the level
constexpr float EdgeWidth = 2.f;     // pixels, the line just outside the level's edge

}  // namespace

EditorOverlay::EditorOverlay() {
    pickMode = 0;
}

void EditorOverlay::drawShape(GHandler&) {}

void EditorOverlay::rect(GHandler& handler, float x, float y, float w, float h) {
    static constexpr float Corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : Corners) handler.addVertex(x + c[0] * w, y + c[1] * h, 0.f);
}

void EditorOverlay::drawEdge(GHandler& handler) {
    // The level's rectangle in window pixels; everything around it is dimmed, at every zoom,
    // so empty cells and the void past the level never look alike.
    const glm::vec2 low = toWindow({0.f, 0.f});
    const glm::vec2 high =
        view.toWindow(glm::vec2(static_cast<float>(columns), static_cast<float>(rows)) * TileSize);
    const float left = std::clamp(low.x, 0.f, window.x), right = std::clamp(high.x, 0.f, window.x);
    const float top = std::clamp(low.y, 0.f, window.y), bottom = std::clamp(high.y, 0.f, window.y);
    handler.setDrawColor(0.f, 0.f, 0.f, OutsideDim);
    if (top > 0.f) rect(handler, 0.f, 0.f, window.x, top);
    if (bottom < window.y) rect(handler, 0.f, bottom, window.x, window.y - bottom);
    if (left > 0.f) rect(handler, 0.f, top, left, bottom - top);
    if (right < window.x) rect(handler, right, top, window.x - right, bottom - top);
    // A light line just outside the edge; a side off the window is not drawn.
    const float w = EdgeWidth;
    handler.setDrawColor(0.95f, 0.85f, 0.35f, 0.9f);
    if (low.y >= 0.f && low.y <= window.y) rect(handler, left - w, low.y - w, right - left + 2.f * w, w);
    if (high.y >= 0.f && high.y <= window.y) rect(handler, left - w, high.y, right - left + 2.f * w, w);
    if (low.x >= 0.f && low.x <= window.x) rect(handler, low.x - w, top, w, bottom - top);
    if (high.x >= 0.f && high.x <= window.x) rect(handler, high.x, top, w, bottom - top);
}

void EditorOverlay::draw(GHandler& handler) {
    handler.setTexCoord(-1.f, -1.f);  // untextured
    drawEdge(handler);

    const float cellPixels = view.cellPixels();
    const float gridAlpha = GridAlpha * std::clamp((cellPixels - GridGone) / (GridFull - GridGone), 0.f, 1.f);
    if (grid && gridAlpha > 0.f) {
        // Lines on the cell edges that lie in the window and inside the level.
        const glm::vec2 corner = toWindow({0.f, 0.f});
        const float left = std::max(0.f, corner.x), top = std::max(0.f, corner.y);
        const float right = std::min(window.x, corner.x + columns * cellPixels);
        const float bottom = std::min(window.y, corner.y + rows * cellPixels);
        if (left < right && top < bottom) {
            handler.setDrawColor(0.f, 0.f, 0.f, gridAlpha);
            const float firstX = corner.x + std::ceil((left - corner.x) / cellPixels) * cellPixels;
            for (float x = firstX; x <= right; x += cellPixels) rect(handler, x, top, 1.f, bottom - top);
            const float firstY = corner.y + std::ceil((top - corner.y) / cellPixels) * cellPixels;
            for (float y = firstY; y <= bottom; y += cellPixels) rect(handler, left, y, right - left, 1.f);
        }
    }

    if (outline) {
        // Inside the cell's edge while the cell is large enough to show through it; around
        // the cell once it is smaller, so a zoomed-out cell is framed, not covered.
        const float w = OutlineWidth;
        const bool around = cellPixels < 4.f * w;
        const glm::vec2 corner = view.cellCorner(cursorCell) - (around ? w : 0.f);
        const float side = cellPixels + (around ? 2.f * w : 0.f);
        handler.setDrawColor(0.1f, 0.1f, 0.15f, 0.9f);
        rect(handler, corner.x, corner.y, side, w);
        rect(handler, corner.x, corner.y + side - w, side, w);
        rect(handler, corner.x, corner.y + w, w, side - 2.f * w);
        rect(handler, corner.x + side - w, corner.y + w, w, side - 2.f * w);
    }

    if (route && !route->empty()) {
        if (routeReachesWin)
            handler.setDrawColor(0.9f, 0.12f, 0.24f, 1.f);
        else
            handler.setDrawColor(0.95f, 0.55f, 0.05f, 1.f);
        for (std::size_t i = 0; i < route->size(); i += DotEvery) {
            const glm::vec2 p = toWindow((*route)[i]);
            rect(handler, p.x - Dot / 2.f, p.y - Dot / 2.f, Dot, Dot);
        }
        // The end: a ring where the flag is touched, a cross where the search got stuck.
        const glm::vec2 end = toWindow(route->back());
        handler.setDrawColor(0.8f, 0.f, 0.f, 1.f);
        if (routeReachesWin) {
            rect(handler, end.x - 10.f, end.y - 10.f, 20.f, 3.f);
            rect(handler, end.x - 10.f, end.y + 7.f, 20.f, 3.f);
            rect(handler, end.x - 10.f, end.y - 7.f, 3.f, 14.f);
            rect(handler, end.x + 7.f, end.y - 7.f, 3.f, 14.f);
        } else {
            rect(handler, end.x - 12.f, end.y - 2.f, 24.f, 4.f);
            rect(handler, end.x - 2.f, end.y - 12.f, 4.f, 24.f);
        }
    }
}
