// The editor's face: its overlays, its keys, the camera and each update's dispatch.
#include "app/editor/LevelEditor.h"

#include <SFML/System/Vector2.hpp>
#include <cmath>
#include <utility>

#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/editor/CellLine.h"
#include "app/editor/LevelNameField.h"
#include "app/menus/LevelChooser.h"
#include "render/GHandler.h"
#include "scene/GTileMap.h"
#include "ui/KeyBindings.h"
#include "ui/KeyChars.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

static_assert(static_cast<int>(KeyAction::Checkpoint) - static_cast<int>(KeyAction::Erase) == TileKindCount,
              "the eraser and the tile kinds follow each other");
static_assert(static_cast<int>(KeyAction::SelectTool) - static_cast<int>(KeyAction::Pencil) ==
                  static_cast<int>(EditorTool::Select),
              "the tool keys follow EditorTool's order");

}  // namespace

LevelEditor::LevelEditor(World& edited, GameState& shownOn, const GTileMap& tilesShown)
    : world(edited), screen(shownOn), tileView(tilesShown) {
    overlay.visible = false;
    brushPreview.visible = false;
    rectanglePreview.visible = false;
}

LevelEditor::~LevelEditor() {
    closeLevelList();
    closeNameField();
    screen.removeElement(&brushPreview);
    screen.removeElement(&overlay);
    screen.removeElement(&rectanglePreview);
    screen.removeElement(&regionOverlay);
    status.removeFrom(screen);
}

void LevelEditor::addOverlays() {
    screen.addBorrowedElement(&brushPreview, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&overlay, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&rectanglePreview, ScreenLayer::Overlay, true);
    screen.addBorrowedElement(&regionOverlay, ScreenLayer::Overlay, true);
    status.addTo(screen, ScreenLayer::Overlay);
}

void LevelEditor::hideOverlays() {
    brushPreview.visible = false;
    overlay.visible = false;
    rectanglePreview.visible = false;
    regionOverlay.visible = false;
    status.setVisible(false);
    if (openList) openList->visible = false;
    if (nameField) nameField->visible = false;
}

LevelEditor::CameraKeys LevelEditor::cameraKeysFor(const PlayInput& keyboard, bool shift) {
    CameraKeys keys;
    keys.up = keyboard.up;
    keys.down = keyboard.down;
    keys.left = keyboard.left;
    keys.right = keyboard.right;
    keys.fast = shift;
    return keys;
}

void LevelEditor::onKey(KeyAction action) {
    if (watch.active()) {
        stopWatching();
        return;
    }
    switch (action) {
        case KeyAction::Load:
            loadLevel();
            break;
        case KeyAction::Save:
            saveLevel();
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
            placeHatman();
            break;
        case KeyAction::Remove:
            removeEntityAt(cursorWorld());
            break;
        case KeyAction::Grid:
            overlay.grid = !overlay.grid;
            break;
        case KeyAction::Check:
            startCheck();
            break;
        case KeyAction::Watch:
            watchRoute();
            break;
        case KeyAction::SaveRoute:
            saveRoute();
            break;
        case KeyAction::Undo:
            undo();
            break;
        case KeyAction::Redo:
            redo();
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
            copySelection(action == KeyAction::Cut);
            break;
        case KeyAction::Paste:
            startPaste();
            break;
        case KeyAction::Flip:
            flipRegion();
            break;
        case KeyAction::Open:
            showLevelList();
            break;
        case KeyAction::SaveAs:
            askLevelName();
            break;
        case KeyAction::ZoomIn:
        case KeyAction::ZoomOut:
            zoomBy(action == KeyAction::ZoomIn ? 1 : -1, windowSize() / 2.f);
            break;
        default:
            break;
    }
}

void LevelEditor::step(float seconds, CameraKeys keys) {
    showPreview();
    if (watch.active())
        watchSlice();
    else if (dialogOpen())
        dialogSlice();
    else
        edit(seconds, keys);
    // A watched route plays the world: the level stands kept until it ends.
    if (!watch.active()) showRecovery(recovery.follow(filePath, unsaved(), world));

    const glm::ivec2 cell = cellUnder(cursorWorld());
    const TileGrid& map = world.tileMap;
    overlay.columns = static_cast<int>(map.columns);
    overlay.rows = static_cast<int>(map.rows);
    overlay.window = {gHandler.width, gHandler.height};
    overlay.view = view();
    overlay.cursorCell = cell;
    overlay.outline = cell.x >= 0 && cell.y >= 0 && cell.x < overlay.columns && cell.y < overlay.rows;
    overlay.visible = true;
    regionOverlay.view = overlay.view;
    regionOverlay.selection = regions.selection;
    regionOverlay.previewShown = regions.pasting;
    regionOverlay.previewCorner = cell;
    regionOverlay.visible = true;
    status.place(gHandler.width, gHandler.height);
    status.showFile(filePath, unsaved());
    status.showBrush(brush, tool);
    status.tick(seconds);
    status.setVisible(true);
}

void LevelEditor::edit(float seconds, CameraKeys keys) {
    glm::vec2& camera = world.camera;
    const float move = seconds * CameraSpeed * (keys.fast ? FastFactor : 1.f);
    if (keys.up) camera.y -= move;
    if (keys.down) camera.y += move;
    if (keys.left) camera.x -= move;
    if (keys.right) camera.x += move;

    const glm::vec2 cursor = cursorWorld();
    // The click that stopped a watch paints and drags nothing until it is released.
    if (buttonsHeldOver) buttonsHeldOver = gHandler.leftDown() || gHandler.rightDown();
    const bool left = !buttonsHeldOver && gHandler.leftDown();
    if (regionButton(left, cursor)) {
        if (stroking) endStroke();
    } else if (tool == EditorTool::Fill || tool == EditorTool::Rectangle || rectangleDragging) {
        useShapeTool(left, cursor, keys.fast);
    } else if (left) {
        paint(cursor);
    } else if (stroking) {
        endStroke();
    }
    if (!buttonsHeldOver && gHandler.rightDown() && world.player)
        dragPlayer(cursor);
    else if (dragging) {
        dragging = false;
        if (world.player && world.player->position != dragFrom) {
            EditStep step;
            step.kind = EditKind::PlayerMove;
            step.movesPlayer = true;
            step.playerBefore = dragFrom;
            step.playerAfter = world.player->position;
            recordEdit(std::move(step));
        }
    }

    checkSlice();
}

EditorView LevelEditor::view() const {
    EditorView shown;
    shown.camera = world.shownCamera();
    shown.scale = watch.active() ? PreviewScale : zoom.scale(windowSize());
    return shown;
}

glm::vec2 LevelEditor::cursorWorld() const {
    const sf::Vector2i m = gHandler.getMousePosition();
    return view().toWorld(glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)));
}

void LevelEditor::showPreview() {
    const TileGrid& map = world.tileMap;
    const std::vector<GSprite>& tileSprites = tileView.tileSprites;
    if (brush < 0 || static_cast<std::size_t>(brush) >= tileSprites.size()) return;
    if (tool == EditorTool::Select || regions.pasting) return;  // the left button lays no brush

    // The cursor's cell, in window pixels so that no rounding of world positions enters.
    const sf::Vector2i m = gHandler.getMousePosition();
    const EditorView shown = view();
    const float cellPixels = shown.cellPixels();
    const glm::vec2 shifted =
        glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)) + shown.scale * shown.camera;
    const float cellX = std::floor(shifted.x / cellPixels);
    const float cellY = std::floor(shifted.y / cellPixels);
    if (!(cellX >= 0.f && cellY >= 0.f && cellX < map.columns && cellY < map.rows)) return;

    GSprite& preview = brushPreview;
    preview.copyScaled(tileSprites[brush], shown.scale, false);
    // The tile map leaves its sprites stretched over the last run it drew: show one cell.
    preview.uvMax.x = 1.f;
    preview.width = cellPixels;
    preview.visible = true;
    preview.position = {cellX * cellPixels - shown.scale * shown.camera.x,
                        cellY * cellPixels - shown.scale * shown.camera.y, 0.f};
    preview.setColour(preview.colour.r, preview.colour.g, preview.colour.b, 0.5f);
}
