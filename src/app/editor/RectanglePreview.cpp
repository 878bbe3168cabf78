/*
 * Draws the cells a rectangle drag would lay as one or more translucent veil quads, then a dark
 * outline on top. The dragged rectangle is first cut to the level, and an empty result ends the
 * draw before a single vertex is added. Every shape goes through `quad`, which adds six vertices
 * to the batcher under the colour and texture coordinates set just before.
 */
#include "app/editor/RectanglePreview.h"

#include <algorithm>

#include "render/GHandler.h"

namespace {

constexpr float Line = 2.f;  // window pixels of the outline

// A rectangle of window pixels, as two triangles.
void quad(GHandler& handler, glm::vec2 from, glm::vec2 size) {
    static constexpr float Corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : Corners) handler.addVertex(from.x + c[0] * size.x, from.y + c[1] * size.y, 0.f);
}

// The window rectangle that covers cells `first` to `last`, both included.
void cellQuad(GHandler& handler, const EditorView& view, glm::ivec2 first, glm::ivec2 last) {
    const glm::vec2 from = view.cellCorner(first);
    quad(handler, from, view.cellCorner(last + 1) - from);
}

}  // namespace

RectanglePreview::RectanglePreview() {
    pickMode = 0;
}

void RectanglePreview::drawShape(GHandler&) {}

void RectanglePreview::draw(GHandler& handler) {
    const CellRect shown{glm::max(cells.min, level.min), glm::min(cells.max, level.max)};
    if (shown.empty()) return;
    handler.setTexCoord(-1.f, -1.f);  // untextured

    if (erasing)
        handler.setDrawColor(0.9f, 0.2f, 0.15f, 0.35f);
    else
        handler.setDrawColor(1.f, 1.f, 1.f, 0.45f);
    if (!hollow) {
        cellQuad(handler, view, shown.min, shown.max);
    } else {
        // Each side of the border that lies inside the level, corners once.
        if (cells.min.y == shown.min.y) cellQuad(handler, view, shown.min, {shown.max.x, shown.min.y});
        if (cells.max.y == shown.max.y && cells.max.y != cells.min.y)
            cellQuad(handler, view, {shown.min.x, shown.max.y}, shown.max);
        // Rows strictly between the top and bottom sides, so a translucent corner is not blended
        // twice. Dragged rows 2 to 6 give 3 to 5; rows -2 to 6 in a level starting at row 0 give 0
        // to 5, as the top side is cut away. One or two rows leave top > bottom and no side
        // columns.
        const int top = std::max(shown.min.y, cells.min.y + 1),
                  bottom = std::min(shown.max.y, cells.max.y - 1);
        if (top <= bottom) {
            if (cells.min.x == shown.min.x)
                cellQuad(handler, view, {shown.min.x, top}, {shown.min.x, bottom});
            // The second test keeps a rectangle one column wide from getting its column twice.
            if (cells.max.x == shown.max.x && cells.max.x != cells.min.x)
                cellQuad(handler, view, {shown.max.x, top}, {shown.max.x, bottom});
        }
    }

    const glm::vec2 from = view.cellCorner(shown.min);
    const glm::vec2 size = view.cellCorner(shown.max + 1) - from;
    handler.setDrawColor(0.1f, 0.1f, 0.15f, 0.9f);
    quad(handler, from, {size.x, Line});
    quad(handler, {from.x, from.y + size.y - Line}, {size.x, Line});
    // The upright sides start below the top bar and end above the bottom one.
    quad(handler, {from.x, from.y + Line}, {Line, size.y - 2.f * Line});
    quad(handler, {from.x + size.x - Line, from.y + Line}, {Line, size.y - 2.f * Line});
}
