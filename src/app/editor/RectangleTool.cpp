/*
 * Turns a left-button drag into one committed rectangle edit. `press` stores the start cell and
 * runs `drag`, which updates the preview and the size message; `release` recomputes the rectangle
 * from the same start cell and hands the session a step. Nothing in the level changes before that
 * commit.
 */
#include "app/editor/RectangleTool.h"

#include <string>
#include <utility>

#include "app/editor/EditSession.h"
#include "app/editor/EditorStatus.h"
#include "app/editor/TileShapes.h"
#include "world/TileGrid.h"

void RectangleTool::press(const ToolPoint& at) {
    from = at.cell;
    // Forgetting the last rectangle makes the `drag` below announce the size even if this press
    // covers the same cells as before.
    shown = CellRect();
    drag(at);
}

void RectangleTool::drag(const ToolPoint& at) {
    const TileGrid& map = context.session.level.tiles();
    const bool hollow = at.mods.shift;
    preview.cells = CellRect::spanning(from, at.cell);
    preview.level =
        CellRect::spanning({0, 0}, {static_cast<int>(map.columns) - 1, static_cast<int>(map.rows) - 1});
    preview.erasing = context.brush < 0;
    preview.visible = true;
    // The size goes on the message line only when it changes, so a still drag lays out no text.
    if (preview.cells.min == shown.min && preview.cells.max == shown.max && hollow == preview.hollow) return;
    preview.hollow = hollow;
    shown = preview.cells;
    const glm::ivec2 size = preview.cells.size();
    context.status.showMessage(std::string(hollow ? "Hollow rectangle " : "Rectangle ") +
                                   std::to_string(size.x) + " x " + std::to_string(size.y) + " cells",
                               -1.f);
}

void RectangleTool::release(const ToolPoint& at) {
    preview.visible = false;
    const bool hollow = at.mods.shift;
    const TileGrid& map = context.session.level.tiles();
    const CellRect rect = CellRect::spanning(from, at.cell);
    // The clipped copy serves only this test; `drawRectangle` gets the rectangle as dragged.
    if (rect.clippedTo(map.columns, map.rows).empty()) {
        context.refuseOutside("nothing drawn");
        return;
    }
    // Worked out on a copy: the tool changes the level only through its step.
    TileGrid grid = map;
    EditStep step;
    step.kind = EditKind::Rectangle;
    // The cast wraps a negative brush modulo 256, so -1 would arrive as 255.
    drawRectangle(grid, rect, hollow, static_cast<std::uint8_t>(context.brush), step.tiles);
    if (step.tiles.empty()) {
        context.status.showMessage("Nothing drawn: the rectangle is " + kindName(context.brush) + " already",
                                   EditorStatus::MessageSeconds);
        return;
    }
    // The text is built before the commit because moving `step` gives away the tiles it counts.
    const std::string said = std::string(hollow ? "Drew a hollow rectangle of " : "Drew a rectangle of ") +
                             tileCount(step.tiles.size());
    context.session.commit(std::move(step));
    context.status.showMessage(said, EditorStatus::MessageSeconds);
}
