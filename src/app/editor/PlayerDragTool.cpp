/*
 * Moves the player through the session while the cursor is inside the level, and tells of leaving
 * it once per press.
 */
#include "app/editor/PlayerDragTool.h"

#include "app/editor/EditSession.h"
#include "world/LevelGeometry.h"

void PlayerDragTool::press(const ToolPoint& at) {
    refused = false;
    drag(at);
}

void PlayerDragTool::drag(const ToolPoint& at) {
    if (insideLevel(at.world)) {
        context.session.dragPlayer(at.world);
    } else if (!refused) {
        refused = true;
        context.refuseOutside("the player stays inside");
    }
}

void PlayerDragTool::release(const ToolPoint& at) {
    // The release point counts too, before the edit ends.
    drag(at);
    context.session.endPlayerDrag();
}
