// T: playing the level from the cursor and coming back to the editor as it was.
#include "app/editor/CellLine.h"
#include "app/editor/FreeCell.h"
#include "app/editor/LevelEditor.h"
#include "world/EPlayer.h"
#include "world/World.h"

bool LevelEditor::startTestPlay() {
    if (!world.player) return false;
    const glm::vec2 box = world.player->size;
    const auto cell = nearestFreeCell(world.tileMap, cellUnder(cursorWorld()), box);
    if (!cell) {
        status.showMessage("No test play: no empty cell of the level has room for Jane",
                           EditorStatus::MessageSeconds);
        return false;
    }
    if (stroking) endStroke();
    keepUnsavedWork();  // the world is played until the test ends
    testPlay.start(world, standingIn(*cell, box));
    return true;
}

void LevelEditor::endTestPlay(TestPlay::End how) {
    const std::string said = testPlay.finish(world, how);
    if (said.empty()) return;
    status.showMessage(said, EditorStatus::MessageSeconds);
    buttonsHeldOver = true;  // a click held through play's end is not a stroke
}
