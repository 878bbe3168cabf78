// The editor's face: its overlays, its keys, and each update's order.
#include "app/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/editor/CellLine.h"
#include "app/editor/EntityEdits.h"
#include "app/editor/FillTool.h"
#include "app/editor/FreeCell.h"
#include "app/editor/PencilTool.h"
#include "app/level/LevelStore.h"
#include "render/GHandler.h"
#include "scene/GTileMap.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

// onKey() gets the brush by subtracting Floor from the action, so a key put between these would
// shift the tile kinds.
static_assert(static_cast<int>(KeyAction::Checkpoint) - static_cast<int>(KeyAction::Erase) == TileKindCount,
              "the eraser and the tile kinds follow each other");
// onKey() casts the distance from Pencil straight to an EditorTool.
static_assert(static_cast<int>(KeyAction::SelectTool) - static_cast<int>(KeyAction::Pencil) ==
                  static_cast<int>(EditorTool::Select),
              "the tool keys follow EditorTool's order");

}  // namespace

// Members are built in the order the header declares them, not in the order of this list: tools
// comes before regions, which takes it.
LevelEditor::LevelEditor(World& edited, GameState& shownOn, const GTileMap& tilesShown)
    : session(edited),
      routes(edited, status, overlay),
      files(session, status, shownOn),
      camera(edited),
      world(edited),
      screen(shownOn),
      tileView(tilesShown),
      regions(tools, tilesShown) {
    toolBox[static_cast<int>(EditorTool::Pencil)] = std::make_unique<PencilTool>(tools);
    toolBox[static_cast<int>(EditorTool::Fill)] = std::make_unique<FillTool>(tools);
    // The raw pointer is taken before the move: the tool box owns the tool, while the overlay code
    // needs its concrete type to reach the preview.
    auto rectangle = std::make_unique<RectangleTool>(tools);
    rectangleTool = rectangle.get();
    toolBox[static_cast<int>(EditorTool::Rectangle)] = std::move(rectangle);
    // Any change of the level takes the route check's answer away.
    session.listeners.push_back([this] { routes.forget(); });
    overlay.visible = false;
    brushPreview.visible = false;
    rectangleTool->preview.visible = false;
}

// The screen only borrows these elements, so they must leave its lists before the members holding
// them are destroyed.
LevelEditor::~LevelEditor() {
    screen.removeElement(&brushPreview);
    screen.removeElement(&overlay);
    screen.removeElement(&rectangleTool->preview);
    screen.removeElement(&regions.overlay);
    status.removeFrom(screen);
}

void LevelEditor::addOverlays() {
    screen.addBorrowedElement(&brushPreview, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&overlay, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&rectangleTool->preview, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&regions.overlay, ScreenLayer::Overlay, true);
    status.addTo(screen, ScreenLayer::Overlay);
}

void LevelEditor::hideOverlays() {
    brushPreview.visible = false;
    overlay.visible = false;
    rectangleTool->preview.visible = false;  // a drag shows it again
    regions.overlay.visible = false;
    status.setVisible(false);
    // Dialogs are hidden, not closed: an open one shows again at the next step() through
    // showDialogs().
    files.hideDialogs();
}

Tool& LevelEditor::toolOf(EditorTool kind) {
    // The select tool's slot in toolBox stays null, so this case has to be caught before the
    // lookup below.
    if (kind == EditorTool::Select) return regions.selectTool();
    return *toolBox[static_cast<int>(kind)];
}

Tool& LevelEditor::currentTool() {
    // A waiting paste takes the left button ahead of the picked tool, without changing which tool
    // is picked.
    if (Tool* paste = regions.pasteTool()) return *paste;
    return toolOf(tool);
}

void LevelEditor::onKey(KeyAction action) {
    // The key that stops a watch does nothing else: Save pressed during a watch stops it and saves
    // nothing.
    if (routes.watching()) {
        routes.stopWatching();
        return;
    }
    switch (action) {
        case KeyAction::Load:
            files.load();
            break;
        case KeyAction::Save:
            files.save();
            break;
        case KeyAction::Erase:
        case KeyAction::Floor:
        case KeyAction::Wall:
        case KeyAction::Spike:
        case KeyAction::Win:
        case KeyAction::Checkpoint:
            // The brushes follow each other in the table: the eraser (-1), then kinds 0..4.
            brush = static_cast<std::int8_t>(static_cast<int>(action) - static_cast<int>(KeyAction::Floor));
            break;
        case KeyAction::Hatman:
            placeHatman(tools, cursorWorld());
            break;
        case KeyAction::Remove:
            removeEntityAt(tools, cursorWorld());
            break;
        case KeyAction::Grid:
            overlay.grid = !overlay.grid;
            break;
        case KeyAction::Check:
            routes.start(session.filePath);
            break;
        case KeyAction::Watch:
            // The order matters. The open stroke is ended first so that its changes belong to the
            // work being kept, and the keeping comes before watch(), because keepUnsavedWork()
            // does nothing once a route is watched. canWatch() is asked so that nothing is written
            // for a watch that cannot start.
            session.endStroke();
            if (routes.canWatch()) keepUnsavedWork();  // the world is played until the watch ends
            routes.watch();
            break;
        case KeyAction::SaveRoute:
            // The replay is named for the level file: a new level has none yet.
            if (isNamedLevel(session.filePath))
                routes.saveRoute(session.filePath);
            else
                status.showMessage("Save the new level first: the route is kept beside its file",
                                   EditorStatus::MessageSeconds);
            break;
        case KeyAction::Undo:
        case KeyAction::Redo:
            travel(action == KeyAction::Redo);
            break;
        case KeyAction::Pencil:
        case KeyAction::FillTool:
        case KeyAction::RectangleTool:
        case KeyAction::SelectTool:
            // The tools follow each other in the table as in EditorTool.
            tool = static_cast<EditorTool>(static_cast<int>(action) - static_cast<int>(KeyAction::Pencil));
            break;
        case KeyAction::Copy:
        case KeyAction::Cut:
            regions.copySelection(action == KeyAction::Cut);
            break;
        case KeyAction::Paste:
            regions.startPaste();
            break;
        case KeyAction::Flip:
            regions.flip();
            break;
        case KeyAction::Open:
            files.showOpenList();
            break;
        case KeyAction::SaveAs:
            files.askSaveAsName();
            break;
        case KeyAction::ZoomIn:
        case KeyAction::ZoomOut:
            // A key has no point of its own to zoom about, so the window's centre stays in place.
            zoomBy(action == KeyAction::ZoomIn ? 1 : -1, windowSize() / 2.f);
            break;
        case KeyAction::KeyList:
            keyList = !keyList;
            break;
        case KeyAction::NewLevel:
            files.newLevel();
            break;
        default:
            break;
    }
}

// The session hands back the step it carried out, or null at that end of the history.
void LevelEditor::travel(bool forward) {
    const EditStep* step = forward ? session.redo() : session.undo();
    if (!step) {
        status.showMessage(forward ? "Nothing to redo" : "Nothing to undo", EditorStatus::MessageSeconds);
        return;
    }
    status.showMessage((forward ? "Redid: " : "Undid: ") + step->describe(), EditorStatus::MessageSeconds);
    // Back at what the file holds: the changes this run kept for it are gone from the level.
    if (!session.unsaved() && files.recovery.wrote(session.filePath)) files.recovery.drop(session.filePath);
}

void LevelEditor::onButton(bool pressed, bool right, glm::ivec2 at, KeyModifiers mods) {
    // A reference to the button's slot, so that the code below sets and clears the right one for
    // either button.
    Tool*& owner = right ? rightTool : leftTool;
    // Releases are handled before watches and dialogs are looked at, so a tool still gets its
    // release when one of those began during the press. A pencil stroke also ends in the pencil if
    // the fill tool was picked meanwhile.
    if (!pressed) {
        // Only the tool that had the press hears the release.
        if (Tool* had = owner) {
            // The slot is emptied before the call, so the button already counts as free while
            // release() runs.
            owner = nullptr;
            had->release(pointAt(at, mods));
        }
        return;
    }
    if (routes.watching()) {
        // The press is used up by stopping the watch. No owner is set, so its release goes
        // nowhere.
        routes.stopWatching();
        return;
    }
    if (files.dialogOpen()) {
        // While a dialog is up the right button is swallowed.
        if (!right) files.onClick(at);
        return;
    }
    if (owner) return;  // pressed again without a release heard: the press held goes on
    // The right button drags the player, so without one there is nothing to press.
    if (right && !world.player) return;
    owner = right ? static_cast<Tool*>(&playerDrag) : &currentTool();
    owner->press(pointAt(at, mods));
}

void LevelEditor::step(float seconds, const Frame& frame) {
    // Read once, so that the drags and the overlays of one update agree on where the pointer is.
    const glm::ivec2 at = pointer();
    if (routes.watching()) {
        routes.watchSlice();
    } else if (files.dialogOpen()) {
        files.showDialogs();
    } else {
        // The camera moves before the drags, because pointAt() goes through the current view: a
        // pointer held still over a panning level drags on to new cells.
        camera.pan(seconds, frame.camera);
        // The held buttons drag to where the pointer is now.
        if (leftTool) leftTool->drag(pointAt(at, frame.mods));
        if (rightTool) rightTool->drag(pointAt(at, frame.mods));
        routes.slice();
    }
    // A watched route plays the world: the level stands kept until it ends.
    if (!routes.watching()) files.followUnsavedWork();
    showOverlays(at);
    status.tick(seconds);
}

void LevelEditor::showOverlays(glm::ivec2 pointer) {
    showPreview(pointer);
    const EditorView shown = view();
    const glm::ivec2 cell = cellUnder(shown.toWorld(glm::vec2(pointer)));
    const TileGrid& map = world.tileMap;
    overlay.columns = static_cast<int>(map.columns);
    overlay.rows = static_cast<int>(map.rows);
    overlay.window = windowSize();
    overlay.view = shown;
    overlay.cursorCell = cell;
    // The pointer may lie beyond the level, where cells can be negative or past the last column or
    // row. No cell is outlined then.
    overlay.outline = cell.x >= 0 && cell.y >= 0 && cell.x < overlay.columns && cell.y < overlay.rows;
    overlay.visible = true;
    rectangleTool->preview.view = shown;
    regions.show(shown, cell);
    // A watched route needs the level's bottom rows more than the key list.
    status.setShrunk(!keyList || routes.watching());
    status.place(gHandler.width, gHandler.height);
    showRowsUnderStrip(shown);
    status.showFile(session.filePath, session.unsaved());
    status.showBrush(brush, toolOf(tool).name(), toolOf(tool).hint());
    status.setVisible(true);
}

void LevelEditor::showRowsUnderStrip(const EditorView& shown) {
    // Only the level's last rows can hide there unnoticed: rows the level goes on below show
    // again by panning down, and the edge shows where it ends.
    const glm::vec2 window = windowSize();
    // The strip covers the bottom of the window, from stripHeight() above its lower edge. Its top
    // left and the window's bottom right, taken to world positions, bound the part of the level
    // under it.
    const glm::vec2 stripCorner = shown.toWorld({0.f, window.y - status.stripHeight()});
    const glm::vec2 windowEnd = shown.toWorld(window);
    const TileGrid& map = world.tileMap;
    const float levelBottom = static_cast<float>(map.rows) * TileSize;
    // Whether the strip and the level overlap sideways at all: panned far enough left or right, no
    // row lies under it.
    const bool across = stripCorner.x < static_cast<float>(map.columns) * TileSize && windowEnd.x > 0.f;
    // Rows are reported only when the level's bottom edge falls within the strip. With 16-pixel
    // cells, 30 rows end at 480. A strip from 450 to 500 hides rows 28 and 29, while one from 430
    // to 470 reports none, as the level goes on below the window. The range 0 to -1 is empty and
    // stands for none.
    if (!across || levelBottom <= stripCorner.y || levelBottom > windowEnd.y) {
        status.showRowsUnder(0, -1);
        return;
    }
    // Kept from going negative for a strip that begins above the level's first row.
    const int first = std::max(0, static_cast<int>(std::floor(stripCorner.y / TileSize)));
    status.showRowsUnder(first, static_cast<int>(map.rows) - 1);
}

void LevelEditor::keepUnsavedWork() {
    // During a watch the world holds the state of play, which must not be written out as the
    // designer's work.
    if (!routes.watching()) files.keepUnsavedWork();
}

ToolPoint LevelEditor::pointAt(glm::ivec2 at, KeyModifiers mods) const {
    const glm::vec2 where = worldAt(at);
    return {where, cellUnder(where), mods};
}

EditorView LevelEditor::view() const {
    // Worked out anew at each call, so a pan, a zoom or the start of a watch shows in the next
    // conversion.
    return camera.view(windowSize(), routes.watching());
}

glm::vec2 LevelEditor::worldAt(glm::ivec2 at) const {
    return view().toWorld(glm::vec2(at));
}

glm::ivec2 LevelEditor::pointer() const {
    const sf::Vector2i m = gHandler.getMousePosition();
    return {m.x, m.y};
}

glm::vec2 LevelEditor::cursorWorld() const {
    return worldAt(pointer());
}

glm::vec2 LevelEditor::windowSize() {
    return {gHandler.width, gHandler.height};
}

void LevelEditor::zoomBy(int steps, glm::vec2 at) {
    // The camera returns the text for the message line.
    status.showMessage(camera.zoomBy(steps, at, windowSize()), EditorStatus::MessageSeconds);
}

void LevelEditor::zoomToPlayScale() {
    camera.toPlayScale(windowSize());
}

void LevelEditor::showPreview(glm::ivec2 pointer) {
    const TileGrid& map = world.tileMap;
    const std::vector<GSprite>& tileSprites = tileView.tileSprites;
    // The eraser, -1, has no tile sprite to show, and a kind without a sprite is turned away
    // before it is used as an index.
    if (brush < 0 || static_cast<std::size_t>(brush) >= tileSprites.size()) return;
    if (!currentTool().laysBrush()) return;  // the select tool, a waiting paste

    // The cursor's cell, in window pixels so that no rounding of world positions enters.
    const EditorView shown = view();
    const float cellPixels = shown.cellPixels();
    // The pointer measured from the level's corner, still in window pixels. At scale 3 with
    // 48-pixel cells, camera x 10 and pointer x 100 give 130, which is column 2. The sprite is
    // then placed at 96 - 30 = 66 and reaches to 114, around the pointer.
    const glm::vec2 shifted = glm::vec2(pointer) + shown.scale * shown.camera;
    const float cellX = std::floor(shifted.x / cellPixels);
    const float cellY = std::floor(shifted.y / cellPixels);
    // Written as a negated whole so that a NaN, which fails each comparison, is turned away too.
    if (!(cellX >= 0.f && cellY >= 0.f && cellX < map.columns && cellY < map.rows)) return;

    GSprite& preview = brushPreview;
    preview.copyScaled(tileSprites[static_cast<std::size_t>(brush)], shown.scale, false);
    // The tile map leaves its sprites stretched over the last run it drew: show one cell.
    preview.uvMax.x = 1.f;
    preview.width = cellPixels;
    preview.visible = true;
    preview.position = {cellX * cellPixels - shown.scale * shown.camera.x,
                        cellY * cellPixels - shown.scale * shown.camera.y, 0.f};
    // Half transparent, so the tile already in the cell shows through.
    preview.setColour(preview.colour.r, preview.colour.g, preview.colour.b, 0.5f);
}

bool LevelEditor::startTestPlay() {
    if (!world.player) return false;
    const glm::vec2 box = world.player->size;
    // The cell is looked for before anything changes: when there is none, the open stroke, the
    // kept work and the world stay as they were.
    const auto cell = nearestFreeCell(world.tileMap, cellUnder(cursorWorld()), box);
    if (!cell) {
        status.showMessage("No test play: no empty cell of the level has room for Jane",
                           EditorStatus::MessageSeconds);
        return false;
    }
    // The stroke is ended and the work kept while the world is still the designer's. From start()
    // on it holds the state of play.
    session.endStroke();
    keepUnsavedWork();  // the world is played until the test ends
    testPlay.start(world, standingIn(*cell, box));
    return true;
}

void LevelEditor::endTestPlay(TestPlay::End how) {
    const std::string said = testPlay.finish(world, how);
    // An empty text means there is nothing to tell, and the message line keeps what it shows.
    if (said.empty()) return;
    status.showMessage(said, EditorStatus::MessageSeconds);
}
