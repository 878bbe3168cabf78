/*
 * Paints the brush along the line from the last cell to the current one; press and release paint
 * through drag too.
 */
#include "app/editor/PencilTool.h"

#include "app/editor/CellLine.h"
#include "app/editor/EditSession.h"
#include "world/TileGrid.h"

void PencilTool::press(const ToolPoint& at) {
    // The first line is then one cell long, not drawn from where the previous stroke ended.
    lastCell = at.cell;
    refused = false;
    drag(at);
}

void PencilTool::drag(const ToolPoint& at) {
    EditSession& session = context.session;
    const TileGrid& map = session.level.tiles();
    if (!refused && !insideLevel(at.world)) {
        refused = true;  // said once a stroke
        context.refuseOutside("nothing painted");
    }
    const auto kind = static_cast<std::uint8_t>(context.brush);  // -1 stores 255, empty
    forEachCellOnLine(lastCell.x, lastCell.y, at.cell.x, at.cell.y, [&](int x, int y) {
        // Tested per cell, so a line leaving the level still paints its inside part.
        if (x < 0 || y < 0 || x >= static_cast<int>(map.columns) || y >= static_cast<int>(map.rows)) return;
        session.stroke(static_cast<std::uint32_t>(x) + map.columns * static_cast<std::uint32_t>(y), kind);
    });
    lastCell = at.cell;
}

void PencilTool::release(const ToolPoint& at) {
    drag(at);
    context.session.endStroke();
}
