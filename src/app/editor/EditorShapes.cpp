// The fill and rectangle tools: a click fills an area, a drag lays a rectangle.
#include <string>
#include <utility>

#include "app/editor/CellLine.h"
#include "app/editor/LevelEditor.h"
#include "app/editor/TileShapes.h"
#include "world/World.h"

namespace {

// The kind a brush lays, as a message names it: "Wall", or "empty" for the eraser.
std::string kindName(int brush) {
    return brush < 0 ? "empty" : brushName(brush);
}

}  // namespace

void LevelEditor::useShapeTool(bool leftDown, glm::vec2 at, bool shift) {
    if (stroking) {
        // The button that painted with the pencil is no click of the new tool.
        endStroke();
        shapeButtonHeld = leftDown;
    }
    const bool pressed = leftDown && !shapeButtonHeld;
    shapeButtonHeld = leftDown;
    const glm::ivec2 cell = cellUnder(at);
    if (rectangleDragging) {
        // A drag ends as a rectangle whatever tool was picked meanwhile.
        if (leftDown)
            showRectangle(cell, shift);
        else
            finishRectangle(cell, shift);
        return;
    }
    if (!pressed) return;
    if (tool == EditorTool::Fill) {
        fillAt(at);
    } else if (tool == EditorTool::Rectangle) {
        rectangleDragging = true;
        rectangleFrom = cell;
        rectangleShown = CellRect();
        showRectangle(cell, shift);
    }
}

void LevelEditor::fillAt(glm::vec2 at) {
    if (!insideLevel(at)) {
        refuseOutside("nothing filled");
        return;
    }
    EditStep step;
    step.kind = EditKind::Fill;
    fillArea(world.tileMap, cellUnder(at), static_cast<std::uint8_t>(brush), step.tiles);  // -1: empty
    if (step.tiles.empty()) {
        status.showMessage("Nothing filled: the area is " + kindName(brush) + " already",
                           EditorStatus::MessageSeconds);
        return;
    }
    const std::string said = "Filled " + tileCount(step.tiles.size());
    recordEdit(std::move(step));
    status.showMessage(said, EditorStatus::MessageSeconds);
}

void LevelEditor::showRectangle(glm::ivec2 cell, bool hollow) {
    const TileGrid& map = world.tileMap;
    RectanglePreview& preview = rectanglePreview;
    preview.view = view();
    preview.cells = CellRect::spanning(rectangleFrom, cell);
    preview.level =
        CellRect::spanning({0, 0}, {static_cast<int>(map.columns) - 1, static_cast<int>(map.rows) - 1});
    preview.erasing = brush < 0;
    preview.visible = true;
    // The size goes on the message line only when it changes, so a still drag lays out no text.
    if (preview.cells.min == rectangleShown.min && preview.cells.max == rectangleShown.max &&
        hollow == preview.hollow)
        return;
    preview.hollow = hollow;
    rectangleShown = preview.cells;
    const glm::ivec2 size = preview.cells.size();
    status.showMessage(std::string(hollow ? "Hollow rectangle " : "Rectangle ") + std::to_string(size.x) +
                           " x " + std::to_string(size.y) + " cells",
                       -1.f);
}

void LevelEditor::finishRectangle(glm::ivec2 cell, bool hollow) {
    rectangleDragging = false;
    rectanglePreview.visible = false;
    TileGrid& map = world.tileMap;
    const CellRect rect = CellRect::spanning(rectangleFrom, cell);
    if (rect.clippedTo(map.columns, map.rows).empty()) {
        refuseOutside("nothing drawn");
        return;
    }
    EditStep step;
    step.kind = EditKind::Rectangle;
    drawRectangle(map, rect, hollow, static_cast<std::uint8_t>(brush), step.tiles);
    if (step.tiles.empty()) {
        status.showMessage("Nothing drawn: the rectangle is " + kindName(brush) + " already",
                           EditorStatus::MessageSeconds);
        return;
    }
    const std::string said = std::string(hollow ? "Drew a hollow rectangle of " : "Drew a rectangle of ") +
                             tileCount(step.tiles.size());
    recordEdit(std::move(step));
    status.showMessage(said, EditorStatus::MessageSeconds);
}
