/*
 * Turns keys and mouse input into edits of the playing state's tiles, entities and player, and
 * keeps them as steps that can be undone and redone. Each frame update() reads the held camera
 * keys and hands them to step(), which moves the camera, paints, drags the player, advances a
 * running route check and refreshes the overlays. Finished edits pass through recordEdit(), which
 * stores the step and drops a route found for the level as it was. Steps name entities by list
 * index, so entities awaiting removal are taken out of the list before indices are recorded or
 * replayed.
 */
#include "app/LevelEditor.h"

#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/CellLine.h"
#include "app/Game.h"
#include "app/GamePlaying.h"
#include "render/GHandler.h"
#include "ui/KeyChars.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"

namespace {

// SFML key codes of the editor keys: letters and the number row, not the keypad.
constexpr int KeyG = 6;
constexpr int KeyH = 7;
constexpr int KeyL = 11;
constexpr int KeyS = 18;
constexpr int KeyV = 21;
constexpr int KeyX = 23;
constexpr int KeyY = 24;
constexpr int KeyZ = 25;
constexpr int KeyNum0 = 26;
constexpr int KeyNum4 = 30;
constexpr int KeyLControl = 37;
constexpr int KeyLShift = 38;
constexpr int KeyRControl = 41;
constexpr int KeyRShift = 42;

constexpr unsigned OverlayLayer = 4;
constexpr float PreviewCell = GamePlaying::TileSize * LevelEditor::PreviewScale;  // window pixels
constexpr float FailureSeconds = 5.f;  // a failure stays on screen longer than a success

// Whether a key of play is bound to `code`: such a key keeps its binding's meaning.
bool boundToPlay(int code) {
    for (int bound : {keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow})
        if (bound == code) return true;
    return false;
}

// Rounds down, not toward zero: half a tile left of the level is -0.5, which gives cell -1 and
// fails the bounds tests, where a plain cast would give cell 0.
glm::ivec2 cellOf(glm::vec2 world) {
    return {static_cast<int>(std::floor(world.x / GamePlaying::TileSize)),
            static_cast<int>(std::floor(world.y / GamePlaying::TileSize))};
}

// The position is compared exactly, so an entity that has moved since it was recorded no longer
// matches.
bool sameEntity(const Entity* entity, const LevelRecord& record) {
    const auto* object = dynamic_cast<const EObject*>(entity);
    return object && object->typeId() == record.typeId && object->position == record.position;
}

}  // namespace

// The overlay holds a pointer to the state's camera, not a copy, and the destructor uses the state
// again: the state must outlive the editor.
LevelEditor::LevelEditor(GamePlaying& playing) : playing(playing) {
    overlay.camera = &playing.camera;
    overlay.visible = false;
}

// The state's layer lists hold bare pointers to the overlay, a member of this object, so they must
// let go of it before it is destroyed.
LevelEditor::~LevelEditor() {
    playing.removeElement(&overlay);
    status.removeFrom(playing);
}

void LevelEditor::addOverlays() {
    playing.addBorrowedElement(&overlay, OverlayLayer, true);
    status.addTo(playing, OverlayLayer);
}

// Lasts until the next step(), which makes both visible again.
void LevelEditor::hideOverlays() {
    overlay.visible = false;
    status.setVisible(false);
}

LevelEditor::CameraKeys LevelEditor::heldCameraKeys() {
    CameraKeys keys;
    // Without the game's window (tests, tools) there is no keyboard to ask, nor a display.
    if (!gHandler.window()) return keys;
    keys.up = isKeyHeldNow(keyUp);
    keys.down = isKeyHeldNow(keyDown);
    keys.left = isKeyHeldNow(keyLeft);
    keys.right = isKeyHeldNow(keyRight);
    keys.fast = isKeyHeldNow(KeyLShift) || isKeyHeldNow(KeyRShift);
    return keys;
}

// With no key query set, no modifier counts as held, so onKey() ignores Z and Y.
bool LevelEditor::modifierHeld(int left, int right) const {
    return isKeyHeld && (isKeyHeld(left) || isKeyHeld(right));
}

// The order of the tests matters: L, S, the digits and H act here even when play uses them too,
// while Z, Y, X, G and V are reached only when no key of play is bound to them. With jump on X,
// for example, X removes nothing.
void LevelEditor::onKey(int code) {
    if (code == KeyL) {
        loadLevel();
    } else if (code == KeyS) {
        saveLevel();
    } else if (code > KeyNum0 && code <= KeyNum4) {
        playing.brush = static_cast<std::int8_t>(code - KeyNum0 - 1);  // 1 is "Floor", kind 0
    } else if (code == KeyNum0) {
        playing.brush = -1;
    } else if (code == KeyH) {
        placeHatman();
    } else if (boundToPlay(code)) {
        return;
    } else if (code == KeyZ || code == KeyY) {
        // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo.
        if (!modifierHeld(KeyLControl, KeyRControl)) return;
        if (code == KeyY || modifierHeld(KeyLShift, KeyRShift))
            redo();
        else
            undo();
    } else if (code == KeyX) {
        removeEntityAt(cursorWorld());
    } else if (code == KeyG) {
        overlay.grid = !overlay.grid;
    } else if (code == KeyV) {
        startCheck();
    }
}

void LevelEditor::update(float seconds) {
    step(seconds, heldCameraKeys());
}

void LevelEditor::step(float seconds, CameraKeys keys) {
    showPreview();

    glm::vec2& camera = playing.camera;
    const float move = seconds * CameraSpeed * (keys.fast ? FastFactor : 1.f);
    if (keys.up) camera.y -= move;
    if (keys.down) camera.y += move;
    if (keys.left) camera.x -= move;
    if (keys.right) camera.x += move;

    // Read after the camera has moved, so painting, dragging and the outlined cell agree on this
    // frame's camera.
    const glm::vec2 world = cursorWorld();
    if (gHandler.leftDown())
        paint(world);
    else if (stroking)
        endStroke();
    if (gHandler.rightDown() && playing.player)
        dragPlayer(world);
    else if (dragging) {
        // The drag ends when the button is released or the player is gone. However many frames it
        // took, it becomes one step, and none if the player is back where it started.
        dragging = false;
        if (playing.player && playing.player->position != dragFrom) {
            EditStep step;
            step.movesPlayer = true;
            step.playerBefore = dragFrom;
            step.playerAfter = playing.player->position;
            recordEdit(std::move(step));
        }
    }

    // Comes after the edits above: a step recorded this frame clears the search, so no time is
    // spent on an outdated level.
    checkSlice();

    const glm::ivec2 cell = cellOf(world);
    const GTileMap& map = playing.tileMap;
    overlay.columns = static_cast<int>(map.columns);
    overlay.rows = static_cast<int>(map.rows);
    overlay.window = {gHandler.width, gHandler.height};
    overlay.cursorCell = cell;
    overlay.outline = cell.x >= 0 && cell.y >= 0 && cell.x < overlay.columns && cell.y < overlay.rows;
    overlay.visible = true;
    status.place(gHandler.width, gHandler.height);
    status.showBrush(playing.brush);
    status.tick(seconds);
    status.setVisible(true);
}

// With the cursor at (100, 60), a scale of 2 and the camera at (30, 10), the result is (50 + 30,
// 30 + 10) = (80, 40).
glm::vec2 LevelEditor::cursorWorld() const {
    const sf::Vector2i m = gHandler.getMousePosition();
    return glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)) / PreviewScale + playing.camera;
}

// Paints one frame's part of a stroke. The first call opens the stroke with an empty step and sets
// strokeSlot to -1 for every tile, meaning "not in this stroke yet"; afterwards a slot holds the
// position of the cell's change in stroke.tiles.
void LevelEditor::paint(glm::vec2 world) {
    GTileMap& map = playing.tileMap;
    const glm::ivec2 cell = cellOf(world);
    if (!stroking) {
        stroking = true;
        stroke = EditStep();
        lastCell = cell;
        strokeSlot.assign(map.tiles.size(), -1);
    }
    const auto kind = static_cast<std::uint8_t>(playing.brush);  // -1 stores 255, empty
    // Every cell between the last frame's cursor and this one's, so a fast drag leaves no gap.
    forEachCellOnLine(lastCell.x, lastCell.y, cell.x, cell.y, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= static_cast<int>(map.columns) || y >= static_cast<int>(map.rows)) return;
        // Tiles are stored row by row: in a map 20 columns wide, cell (3, 2) has index 3 + 20 * 2
        // = 43.
        const std::size_t index = static_cast<std::size_t>(x) + map.columns * static_cast<std::size_t>(y);
        if (index >= map.tiles.size() || index >= strokeSlot.size()) return;
        std::int32_t& slot = strokeSlot[index];
        // Only the first change of a cell stores its old tile; later visits just update `after`. A
        // cell of kind 2 painted 0 and then 1 thus has a single change, from 2 to 1, and undo
        // restores the 2.
        if (slot < 0) {
            if (map.tiles[index] == kind) return;
            slot = static_cast<std::int32_t>(stroke.tiles.size());
            stroke.tiles.push_back({static_cast<std::uint32_t>(index), map.tiles[index], kind});
        }
        stroke.tiles[static_cast<std::size_t>(slot)].after = kind;
        map.tiles[index] = kind;
    });
    // The next line starts at this cell and visits it again, which the slot makes harmless.
    lastCell = cell;
}

// Closes the stroke as one undo step. Loading, saving, undo and redo call it too, so that a stroke
// in progress enters the history first; if the button is still held, the next step() opens a new
// stroke.
void LevelEditor::endStroke() {
    stroking = false;
    for (const TileChange& change : stroke.tiles)
        if (change.cell < strokeSlot.size()) strokeSlot[change.cell] = -1;
    auto& tiles = stroke.tiles;
    // A cell painted away and back, say 2 to 0 to 2, has not changed and needs no undo.
    tiles.erase(
        std::remove_if(tiles.begin(), tiles.end(), [](const TileChange& c) { return c.before == c.after; }),
        tiles.end());
    recordEdit(std::move(stroke));
    stroke = EditStep();
}

// Needs a player, which step() checks. Only the starting position is kept here; the move is
// recorded when step() sees the drag end.
void LevelEditor::dragPlayer(glm::vec2 world) {
    if (!dragging) {
        dragging = true;
        dragFrom = playing.player->position;
    }
    playing.player->setPosition(world);
}

void LevelEditor::placeHatman() {
    dropPendingFromList();
    const LevelRecord record{TypeHatman, cursorWorld()};
    EObject* hatman = GamePlaying::makeEntity(record);  // owned by the state through `entities`
    playing.entities.push_back(hatman);
    EditStep step;
    // `true` marks an addition: undo takes the entity out, and redo makes a new one from the
    // record.
    step.entities.push_back({true, static_cast<std::uint32_t>(playing.entities.size() - 1), record});
    recordEdit(std::move(step));
}

// Takes out the topmost entity under the point, or returns false if there is none. The entity is
// not deleted here, only handed to pendingRemoval.
bool LevelEditor::removeEntityAt(glm::vec2 world) {
    dropPendingFromList();
    auto& list = playing.entities;
    // The last in the list is drawn last, on top.
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto* object = dynamic_cast<const EObject*>(list[i]);
        if (!object || object->isA(TypePlayer)) continue;
        // Half extents around the position. A sprite counts as at least 8 wide and high so that a
        // tiny one can still be hit: a width of 4 gives 4, a width of 32 gives 16. A physical
        // body's size is used undivided.
        glm::vec2 half(std::max(object->sprite.width, 8.f) / 2.f, std::max(object->sprite.height, 8.f) / 2.f);
        if (const auto* body = dynamic_cast<const EPhysical*>(object)) half = body->size;
        const glm::vec2 d = glm::abs(world - object->position);
        if (d.x > half.x || d.y > half.y) continue;

        EditStep step;
        step.entities.push_back({false, static_cast<std::uint32_t>(i), {object->typeId(), object->position}});
        // Must precede the erase, after which list[i] is another entity or past the end.
        playing.pendingRemoval.push_back(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        recordEdit(std::move(step));
        return true;
    }
    return false;
}

// Records the load as one step by comparing the level before and after it, so that undo can bring
// the earlier level back. A failed load leaves the history alone.
void LevelEditor::loadLevel() {
    if (stroking) endStroke();
    dropPendingFromList();
    const std::vector<std::uint8_t> tilesBefore = playing.tileMap.tiles;
    const glm::vec2 playerBefore = playing.player ? playing.player->position : glm::vec2(0.f);
    EditStep step;
    const auto& list = playing.entities;
    // Removals are listed from the back so that each index still holds when redo reaches it. With
    // entities at 1 and 3, redo takes 3 and then 1; undo runs the other way and inserts 1 before
    // 3.
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i]->isA(TypePlayer) && dynamic_cast<const EObject*>(list[i]))
            step.entities.push_back({false,
                                     static_cast<std::uint32_t>(i),
                                     {list[i]->typeId(), static_cast<const EObject*>(list[i])->position}});

    const LevelFileResult result = playing.loadLevel(GamePlaying::LevelPath);
    if (!result.ok) {
        status.showMessage(std::string("Could not load ") + GamePlaying::LevelPath + ": " + result.error,
                           FailureSeconds);
        return;
    }
    // The additions' indices must not count entities that are only waiting for removal.
    dropPendingFromList();
    const auto& tiles = playing.tileMap.tiles;
    for (std::size_t i = 0; i < tiles.size() && i < tilesBefore.size(); ++i)
        if (tiles[i] != tilesBefore[i])
            step.tiles.push_back({static_cast<std::uint32_t>(i), tilesBefore[i], tiles[i]});
    // `list` is a reference and now shows the loaded entities. Going from the front lets redo
    // insert each at its final index, and undo take them off from the back.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]->isA(TypePlayer) && dynamic_cast<const EObject*>(list[i]))
            step.entities.push_back({true,
                                     static_cast<std::uint32_t>(i),
                                     {list[i]->typeId(), static_cast<const EObject*>(list[i])->position}});
    // The player is left out of both entity loops, so its change is kept as a move.
    if (playing.player && playing.player->position != playerBefore) {
        step.movesPlayer = true;
        step.playerBefore = playerBefore;
        step.playerAfter = playing.player->position;
    }
    recordEdit(std::move(step));
    // Shown after recordEdit(), whose forgetRoute() may clear or replace the message.
    status.showMessage(std::string("Loaded ") + GamePlaying::LevelPath, EditorStatus::MessageSeconds);
}

void LevelEditor::saveLevel() {
    if (stroking) endStroke();
    const LevelFileResult result = playing.saveLevel(GamePlaying::LevelPath);
    if (result.ok)
        status.showMessage(
            std::string("Saved ") + GamePlaying::LevelPath + " (" + std::to_string(result.bytes) + " bytes)",
            EditorStatus::MessageSeconds);
    else
        status.showMessage(std::string("Could not save ") + GamePlaying::LevelPath + ": " + result.error,
                           FailureSeconds);
}

void LevelEditor::undo() {
    travel(false);
}

void LevelEditor::redo() {
    travel(true);
}

// The step's indices were recorded without pending entities, so these leave the list first. When
// the history has nothing in the wanted direction, the level and the route stay as they are.
void LevelEditor::travel(bool forward) {
    if (stroking) endStroke();  // a stroke in progress is the newest edit
    dropPendingFromList();
    if (const EditStep* step = forward ? history.redo() : history.undo()) {
        apply(*step, forward);
        forgetRoute();
    }
}

// Callers have already changed the level; this only stores the step. An empty step returns early,
// so a click that changed nothing keeps the shown route.
void LevelEditor::recordEdit(EditStep step) {
    if (step.empty()) return;
    history.record(std::move(step));
    forgetRoute();
}

void LevelEditor::apply(const EditStep& step, bool forward) {
    auto& tiles = playing.tileMap.tiles;
    if (forward) {
        for (const TileChange& change : step.tiles)
            if (change.cell < tiles.size()) tiles[change.cell] = change.after;
        for (const EntityChange& change : step.entities) {
            if (change.added)
                addEntity(change.index, change.record);
            else
                takeEntity(change.index, change.record);
        }
        if (step.movesPlayer && playing.player) playing.player->setPosition(step.playerAfter);
        return;
    }
    // Entity changes are undone last to first, because each index holds only while the changes
    // before it are in place.
    for (auto it = step.entities.rbegin(); it != step.entities.rend(); ++it) {
        if (it->added)
            takeEntity(it->index, it->record);
        else
            addEntity(it->index, it->record);
    }
    for (const TileChange& change : step.tiles)
        if (change.cell < tiles.size()) tiles[change.cell] = change.before;
    if (step.movesPlayer && playing.player) playing.player->setPosition(step.playerBefore);
}

// The index is clamped to the list: index 9 in a list of 5 appends at 5.
void LevelEditor::addEntity(std::uint32_t index, const LevelRecord& record) {
    EObject* made = GamePlaying::makeEntity(record);  // owned by the state through `entities`
    if (!made) return;
    auto& list = playing.entities;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(index, list.size())), made);
}

void LevelEditor::takeEntity(std::uint32_t index, const LevelRecord& record) {
    // The entity is named by its type and position: play between edits may have added or
    // removed others before it.
    auto& list = playing.entities;
    std::size_t found = list.size();
    if (index < list.size() && sameEntity(list[index], record)) {
        found = index;
    } else {
        // Of several matches the last is taken. If none is left, for instance because the entity
        // has moved, nothing is removed.
        for (std::size_t i = list.size(); i-- > 0;)
            if (sameEntity(list[i], record)) {
                found = i;
                break;
            }
    }
    if (found == list.size()) return;
    playing.pendingRemoval.push_back(list[found]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(found));
}

// Keeps the order of the remaining entities and leaves pendingRemoval itself untouched. The player
// stays listed even when it is pending.
void LevelEditor::dropPendingFromList() {
    auto& list = playing.entities;
    const auto& pending = playing.pendingRemoval;
    if (pending.empty()) return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](Entity* e) {
                                  return e != playing.player &&
                                         std::find(pending.begin(), pending.end(), e) != pending.end();
                              }),
               list.end());
}

void LevelEditor::startCheck() {
    if (!playing.player) return;
    // Must come before start(), since it clears the search.
    forgetRoute();
    const GTileMap& map = playing.tileMap;
    search.start(map.tiles, map.columns, map.rows, playing.player->position, playing.player->size);
    status.showMessage("Checking...", -1.f);  // the font has no ellipsis glyph
}

// Gives the search a limited time per frame, so a long check does not stop the editor; an
// unfinished one goes on at the next step().
void LevelEditor::checkSlice() {
    if (!search.running()) return;
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(CheckSliceSeconds));
    if (search.run(std::chrono::steady_clock::now() + slice) == RouteSearch::Status::Running) return;

    // A search that gave up is reported apart from one that ran to its end, as it does not prove
    // that there is no route.
    char text[160];
    if (search.status() == RouteSearch::Status::Found)
        std::snprintf(text, sizeof text, "Route to Win found: %.1f s of play (%zu states)",
                      search.pathSeconds(), search.statesKept());
    else if (search.gaveUp())
        std::snprintf(text, sizeof text,
                      "No route to Win found in %zu states: the search gave up (cross: nearest point)",
                      search.statesKept());
    else if (search.levelHasWin())
        std::snprintf(text, sizeof text,
                      "No route to Win: the cross marks the nearest point reached (%zu states)",
                      search.statesKept());
    else
        std::snprintf(text, sizeof text, "No route to Win: the level has no Win tile");
    status.showMessage(text, -1.f);
    routeShown = true;
    // Points into the search instead of copying the path, so whoever clears the search must reset
    // this pointer too, as forgetRoute() does.
    overlay.route = &search.path();
    overlay.routeReachesWin = search.status() == RouteSearch::Status::Found;
}

// The running state is read before clear() ends it, to choose between announcing a stopped check
// and clearing an old result.
void LevelEditor::forgetRoute() {
    if (search.running())
        status.showMessage("Check stopped: the level changed", EditorStatus::MessageSeconds);
    else if (routeShown)
        status.clearMessage();
    search.clear();
    routeShown = false;
    overlay.route = nullptr;
}

void LevelEditor::showPreview() {
    const GTileMap& map = playing.tileMap;
    const int brush = playing.brush;
    if (brush < 0 || static_cast<std::size_t>(brush) >= map.tileSprites.size()) return;

    // The cursor's cell, in window pixels so that no rounding of world positions enters.
    const sf::Vector2i m = gHandler.getMousePosition();
    const glm::vec2 shifted =
        glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)) + PreviewScale * playing.camera;
    const float cellX = std::floor(shifted.x / PreviewCell);
    const float cellY = std::floor(shifted.y / PreviewCell);
    // Written as a negated "inside" test so that a NaN position, for which every comparison is
    // false, also returns.
    if (!(cellX >= 0.f && cellY >= 0.f && cellX < map.columns && cellY < map.rows)) return;

    GSprite& preview = playing.brushPreview;
    // Copied first, because the lines below override parts of the copy.
    preview.copyScaled(map.tileSprites[brush], PreviewScale, false);
    // The tile map leaves its sprites stretched over the last run it drew: show one cell.
    preview.uvMax.x = 1.f;
    preview.width = PreviewCell;
    preview.visible = true;
    // Back from level to window pixels: with a PreviewCell of 32, a scale of 2 and camera x 10,
    // cell 3 starts at 96 - 20 = 76.
    preview.position = {cellX * PreviewCell - PreviewScale * playing.camera.x,
                        cellY * PreviewCell - PreviewScale * playing.camera.y, 0.f};
    preview.setColour(preview.colour.r, preview.colour.g, preview.colour.b, 0.5f);
}
