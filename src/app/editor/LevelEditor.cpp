#include "app/editor/LevelEditor.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/editor/CellLine.h"
#include "app/level/LevelStore.h"
#include "render/GHandler.h"
#include "ui/KeyBindings.h"
#include "ui/KeyChars.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

constexpr float PreviewCell = TileSize * LevelEditor::PreviewScale;  // window pixels
constexpr float FailureSeconds = 5.f;  // a failure stays on screen longer than a success

// Whether a key of play is bound to `code`: such a key keeps its binding's meaning.
bool boundToPlay(int code) {
    for (int bound : {keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow})
        if (bound == code) return true;
    return false;
}

// The cell under a world position. A camera sent far off by a wild level file keeps the
// cell a small int, so a stroke's line from the last cell stays short.
glm::ivec2 cellUnder(glm::vec2 world) {
    constexpr int Far = 1 << 16;
    return {cellOf(world.x, -Far, Far), cellOf(world.y, -Far, Far)};
}

bool sameEntity(const Entity* entity, const LevelRecord& record) {
    const auto* object = dynamic_cast<const EObject*>(entity);
    return object && object->typeId() == record.typeId && object->position == record.position;
}

}  // namespace

LevelEditor::LevelEditor(World& edited, GameState& shownOn) : world(edited), screen(shownOn) {
    overlay.camera = &edited.camera;
    overlay.visible = false;
    brushPreview.visible = false;
}

LevelEditor::~LevelEditor() {
    screen.removeElement(&brushPreview);
    screen.removeElement(&overlay);
    status.removeFrom(screen);
}

void LevelEditor::addOverlays() {
    screen.addBorrowedElement(&brushPreview, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&overlay, ScreenLayer::Overlay, true);
    status.addTo(screen, ScreenLayer::Overlay);
}

void LevelEditor::hideOverlays() {
    brushPreview.visible = false;
    overlay.visible = false;
    status.setVisible(false);
}

LevelEditor::CameraKeys LevelEditor::heldCameraKeys() {
    CameraKeys keys;
    // Without the game's window (tests, tools) there is no keyboard to ask, nor a display.
    if (!gHandler.window) return keys;
    keys.up = isKeyHeldNow(keyUp);
    keys.down = isKeyHeldNow(keyDown);
    keys.left = isKeyHeldNow(keyLeft);
    keys.right = isKeyHeldNow(keyRight);
    keys.fast = isKeyHeldNow(sf::Keyboard::LShift) || isKeyHeldNow(sf::Keyboard::RShift);
    return keys;
}

bool LevelEditor::modifierHeld(int left, int right) const {
    return isKeyHeld && (isKeyHeld(left) || isKeyHeld(right));
}

void LevelEditor::onKey(int code) {
    if (code == sf::Keyboard::L) {
        loadLevel();
    } else if (code == sf::Keyboard::S) {
        saveLevel();
    } else if (code > sf::Keyboard::Num0 && code <= sf::Keyboard::Num4) {
        brush = static_cast<std::int8_t>(code - sf::Keyboard::Num0 - 1);  // 1 is "Floor", kind 0
    } else if (code == sf::Keyboard::Num0) {
        brush = -1;
    } else if (code == sf::Keyboard::H) {
        placeHatman();
    } else if (boundToPlay(code)) {
        return;
    } else if (code == sf::Keyboard::Z || code == sf::Keyboard::Y) {
        if (!modifierHeld(sf::Keyboard::LControl, sf::Keyboard::RControl)) return;
        if (code == sf::Keyboard::Y || modifierHeld(sf::Keyboard::LShift, sf::Keyboard::RShift))
            redo();
        else
            undo();
    } else if (code == sf::Keyboard::X) {
        removeEntityAt(cursorWorld());
    } else if (code == sf::Keyboard::G) {
        overlay.grid = !overlay.grid;
    } else if (code == sf::Keyboard::V) {
        startCheck();
    }
}

void LevelEditor::update(float seconds) {
    step(seconds, heldCameraKeys());
}

void LevelEditor::step(float seconds, CameraKeys keys) {
    showPreview();

    glm::vec2& camera = world.camera;
    const float move = seconds * CameraSpeed * (keys.fast ? FastFactor : 1.f);
    if (keys.up) camera.y -= move;
    if (keys.down) camera.y += move;
    if (keys.left) camera.x -= move;
    if (keys.right) camera.x += move;

    const glm::vec2 cursor = cursorWorld();
    if (gHandler.leftDown())
        paint(cursor);
    else if (stroking)
        endStroke();
    if (gHandler.rightDown() && world.player)
        dragPlayer(cursor);
    else if (dragging) {
        dragging = false;
        if (world.player && world.player->position != dragFrom) {
            EditStep step;
            step.movesPlayer = true;
            step.playerBefore = dragFrom;
            step.playerAfter = world.player->position;
            recordEdit(std::move(step));
        }
    }

    checkSlice();

    const glm::ivec2 cell = cellUnder(cursor);
    const GTileMap& map = world.tileMap;
    overlay.columns = static_cast<int>(map.columns);
    overlay.rows = static_cast<int>(map.rows);
    overlay.window = {gHandler.width, gHandler.height};
    overlay.cursorCell = cell;
    overlay.outline = cell.x >= 0 && cell.y >= 0 && cell.x < overlay.columns && cell.y < overlay.rows;
    overlay.visible = true;
    status.place(gHandler.width, gHandler.height);
    status.showBrush(brush);
    status.tick(seconds);
    status.setVisible(true);
}

glm::vec2 LevelEditor::cursorWorld() const {
    const sf::Vector2i m = gHandler.getMousePosition();
    return glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)) / PreviewScale + world.camera;
}

void LevelEditor::paint(glm::vec2 at) {
    GTileMap& map = world.tileMap;
    const glm::ivec2 cell = cellUnder(at);
    if (!stroking) {
        stroking = true;
        stroke = EditStep();
        lastCell = cell;
        strokeSlot.assign(map.tiles.size(), -1);
    }
    const auto kind = static_cast<std::uint8_t>(brush);  // -1 stores 255, empty
    // Every cell between the last frame's cursor and this one's, so a fast drag leaves no gap.
    forEachCellOnLine(lastCell.x, lastCell.y, cell.x, cell.y, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= static_cast<int>(map.columns) || y >= static_cast<int>(map.rows)) return;
        const std::size_t index = static_cast<std::size_t>(x) + map.columns * static_cast<std::size_t>(y);
        if (index >= map.tiles.size() || index >= strokeSlot.size()) return;
        std::int32_t& slot = strokeSlot[index];
        if (slot < 0) {
            if (map.tiles[index] == kind) return;
            slot = static_cast<std::int32_t>(stroke.tiles.size());
            stroke.tiles.push_back({static_cast<std::uint32_t>(index), map.tiles[index], kind});
        }
        stroke.tiles[static_cast<std::size_t>(slot)].after = kind;
        map.tiles[index] = kind;
    });
    lastCell = cell;
}

void LevelEditor::endStroke() {
    stroking = false;
    for (const TileChange& change : stroke.tiles)
        if (change.cell < strokeSlot.size()) strokeSlot[change.cell] = -1;
    auto& tiles = stroke.tiles;
    tiles.erase(
        std::remove_if(tiles.begin(), tiles.end(), [](const TileChange& c) { return c.before == c.after; }),
        tiles.end());
    recordEdit(std::move(stroke));
    stroke = EditStep();
}

void LevelEditor::dragPlayer(glm::vec2 at) {
    if (!dragging) {
        dragging = true;
        dragFrom = world.player->position;
    }
    world.player->setPosition(at);
}

void LevelEditor::placeHatman() {
    dropPendingFromList();
    const LevelRecord record{TypeHatman, cursorWorld()};
    world.spawn(makeLevelEntity(world, record));
    EditStep step;
    step.entities.push_back({true, static_cast<std::uint32_t>(world.entities.size() - 1), record});
    recordEdit(std::move(step));
}

bool LevelEditor::removeEntityAt(glm::vec2 at) {
    dropPendingFromList();
    auto& list = world.entities;
    // The last in the list is drawn last, on top.
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto* object = dynamic_cast<const EObject*>(list[i]);
        if (!object || object->isA(TypePlayer)) continue;
        glm::vec2 half(std::max(object->sprite.width, 8.f) / 2.f, std::max(object->sprite.height, 8.f) / 2.f);
        if (const auto* body = dynamic_cast<const EPhysical*>(object)) half = body->size;
        const glm::vec2 d = glm::abs(at - object->position);
        if (d.x > half.x || d.y > half.y) continue;

        EditStep step;
        step.entities.push_back({false, static_cast<std::uint32_t>(i), {object->typeId(), object->position}});
        world.retire(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        recordEdit(std::move(step));
        return true;
    }
    return false;
}

void LevelEditor::loadLevel() {
    if (stroking) endStroke();
    dropPendingFromList();
    const std::vector<std::uint8_t> tilesBefore = world.tileMap.tiles;
    const glm::vec2 playerBefore = world.player ? world.player->position : glm::vec2(0.f);
    EditStep step;
    const auto& list = world.entities;
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i]->isA(TypePlayer) && dynamic_cast<const EObject*>(list[i]))
            step.entities.push_back({false,
                                     static_cast<std::uint32_t>(i),
                                     {list[i]->typeId(), static_cast<const EObject*>(list[i])->position}});

    const LevelFileResult result = loadLevelInto(world, LevelFile::Path);
    if (!result.ok) {
        status.showMessage(std::string("Could not load ") + LevelFile::Path + ": " + result.error,
                           FailureSeconds);
        return;
    }
    dropPendingFromList();
    const auto& tiles = world.tileMap.tiles;
    for (std::size_t i = 0; i < tiles.size() && i < tilesBefore.size(); ++i)
        if (tiles[i] != tilesBefore[i])
            step.tiles.push_back({static_cast<std::uint32_t>(i), tilesBefore[i], tiles[i]});
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]->isA(TypePlayer) && dynamic_cast<const EObject*>(list[i]))
            step.entities.push_back({true,
                                     static_cast<std::uint32_t>(i),
                                     {list[i]->typeId(), static_cast<const EObject*>(list[i])->position}});
    if (world.player && world.player->position != playerBefore) {
        step.movesPlayer = true;
        step.playerBefore = playerBefore;
        step.playerAfter = world.player->position;
    }
    recordEdit(std::move(step));
    status.showMessage(std::string("Loaded ") + LevelFile::Path, EditorStatus::MessageSeconds);
}

void LevelEditor::saveLevel() {
    if (stroking) endStroke();
    const LevelFileResult result = saveLevelOf(world, LevelFile::Path);
    if (result.ok)
        status.showMessage(
            std::string("Saved ") + LevelFile::Path + " (" + std::to_string(result.bytes) + " bytes)",
            EditorStatus::MessageSeconds);
    else
        status.showMessage(std::string("Could not save ") + LevelFile::Path + ": " + result.error,
                           FailureSeconds);
}

void LevelEditor::undo() {
    travel(false);
}

void LevelEditor::redo() {
    travel(true);
}

void LevelEditor::travel(bool forward) {
    if (stroking) endStroke();  // a stroke in progress is the newest edit
    dropPendingFromList();
    if (const EditStep* step = forward ? history.redo() : history.undo()) {
        apply(*step, forward);
        forgetRoute();
    }
}

void LevelEditor::recordEdit(EditStep step) {
    if (step.empty()) return;
    history.record(std::move(step));
    forgetRoute();
}

void LevelEditor::apply(const EditStep& step, bool forward) {
    auto& tiles = world.tileMap.tiles;
    if (forward) {
        for (const TileChange& change : step.tiles)
            if (change.cell < tiles.size()) tiles[change.cell] = change.after;
        for (const EntityChange& change : step.entities) {
            if (change.added)
                addEntity(change.index, change.record);
            else
                takeEntity(change.index, change.record);
        }
        if (step.movesPlayer && world.player) world.player->setPosition(step.playerAfter);
        return;
    }
    for (auto it = step.entities.rbegin(); it != step.entities.rend(); ++it) {
        if (it->added)
            takeEntity(it->index, it->record);
        else
            addEntity(it->index, it->record);
    }
    for (const TileChange& change : step.tiles)
        if (change.cell < tiles.size()) tiles[change.cell] = change.before;
    if (step.movesPlayer && world.player) world.player->setPosition(step.playerBefore);
}

void LevelEditor::addEntity(std::uint32_t index, const LevelRecord& record) {
    EObject* made = makeLevelEntity(world, record);  // owned by the world through `entities`
    if (!made) return;
    auto& list = world.entities;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(index, list.size())), made);
}

void LevelEditor::takeEntity(std::uint32_t index, const LevelRecord& record) {
    // The entity is named by its type and position: play between edits may have added or
    // removed others before it.
    auto& list = world.entities;
    std::size_t found = list.size();
    if (index < list.size() && sameEntity(list[index], record)) {
        found = index;
    } else {
        for (std::size_t i = list.size(); i-- > 0;)
            if (sameEntity(list[i], record)) {
                found = i;
                break;
            }
    }
    if (found == list.size()) return;
    world.retire(list[found]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(found));
}

void LevelEditor::dropPendingFromList() {
    auto& list = world.entities;
    if (world.pendingRemoval.empty()) return;
    // After a load the queue holds every old entity: looked up in a sorted copy, not
    // searched once per entity of the list.
    std::vector<const Entity*> pending(world.pendingRemoval.begin(), world.pendingRemoval.end());
    std::sort(pending.begin(), pending.end(), std::less<const Entity*>());
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entity* e) {
                                  return e != world.player &&
                                         std::binary_search(pending.begin(), pending.end(), e,
                                                            std::less<const Entity*>());
                              }),
               list.end());
}

void LevelEditor::startCheck() {
    if (!world.player) return;
    forgetRoute();
    const GTileMap& map = world.tileMap;
    search.start(map.tiles, map.columns, map.rows, world.player->position, world.player->size);
    status.showMessage("Checking...", -1.f);  // the font has no ellipsis glyph
}

void LevelEditor::checkSlice() {
    if (!search.running()) return;
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(CheckSliceSeconds));
    if (search.run(std::chrono::steady_clock::now() + slice) == RouteSearch::Status::Running) return;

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
    overlay.route = &search.path();
    overlay.routeReachesWin = search.status() == RouteSearch::Status::Found;
}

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
    const GTileMap& map = world.tileMap;
    if (brush < 0 || static_cast<std::size_t>(brush) >= map.tileSprites.size()) return;

    // The cursor's cell, in window pixels so that no rounding of world positions enters.
    const sf::Vector2i m = gHandler.getMousePosition();
    const glm::vec2 shifted =
        glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)) + PreviewScale * world.camera;
    const float cellX = std::floor(shifted.x / PreviewCell);
    const float cellY = std::floor(shifted.y / PreviewCell);
    if (!(cellX >= 0.f && cellY >= 0.f && cellX < map.columns && cellY < map.rows)) return;

    GSprite& preview = brushPreview;
    preview.copyScaled(map.tileSprites[brush], PreviewScale, false);
    // The tile map leaves its sprites stretched over the last run it drew: show one cell.
    preview.uvMax.x = 1.f;
    preview.width = PreviewCell;
    preview.visible = true;
    preview.position = {cellX * PreviewCell - PreviewScale * world.camera.x,
                        cellY * PreviewCell - PreviewScale * world.camera.y, 0.f};
    preview.setColour(preview.colour.r, preview.colour.g, preview.colour.b, 0.5f);
}
