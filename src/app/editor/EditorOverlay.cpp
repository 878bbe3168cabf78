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

}  // namespace

EditorOverlay::EditorOverlay() {
    pickMode = 0;
}

void EditorOverlay::drawShape(GHandler&) {}

void EditorOverlay::rect(GHandler& handler, float x, float y, float w, float h) {
    static constexpr float Corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : Corners) handler.addVertex(x + c[0] * w, y + c[1] * h, 0.f);
}

void EditorOverlay::draw(GHandler& handler) {
    handler.setTexCoord(-1.f, -1.f);  // untextured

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
