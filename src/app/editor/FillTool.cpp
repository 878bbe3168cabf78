/*
 * Runs the area fill on a copy of the tiles to collect the changes, then commits them as one step
 * and reports how many cells changed.
 */
#include "app/editor/FillTool.h"

#include <string>
#include <utility>

#include "app/editor/EditSession.h"
#include "app/editor/EditorStatus.h"
#include "app/editor/TileShapes.h"
#include "world/TileGrid.h"

void FillTool::press(const ToolPoint& at) {
    if (!insideLevel(at.world)) {
        context.refuseOutside("nothing filled");
        return;
    }
    // Worked out on a copy: the tool changes the level only through its step.
    TileGrid grid = context.session.level.tiles();
    EditStep step;
    step.kind = EditKind::Fill;
    // A brush of -1 becomes 255 in the cast, the value an empty cell holds.
    fillArea(grid, at.cell, static_cast<std::uint8_t>(context.brush), step.tiles);  // -1: empty
    if (step.tiles.empty()) {
        context.status.showMessage("Nothing filled: the area is " + kindName(context.brush) + " already",
                                   EditorStatus::MessageSeconds);
        return;
    }
    // Counted before the commit, because the step is moved away there and its tiles can no longer
    // be relied on.
    const std::string said = "Filled " + tileCount(step.tiles.size());
    context.session.commit(std::move(step));
    context.status.showMessage(said, EditorStatus::MessageSeconds);
}
