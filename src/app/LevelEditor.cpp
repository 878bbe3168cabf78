#include "app/LevelEditor.h"

#include <SFML/System/Vector2.hpp>
#include <cmath>

#include "app/Game.h"
#include "app/GamePlaying.h"
#include "render/GHandler.h"
#include "ui/KeyChars.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"

namespace {

// SFML key codes of the editor keys: letters and the number row, not the keypad.
constexpr int KeyH = 7;
constexpr int KeyL = 11;
constexpr int KeyS = 18;
constexpr int KeyNum0 = 26;
constexpr int KeyNum4 = 30;

constexpr float PreviewCell = GamePlaying::TileSize * LevelEditor::PreviewScale;  // window pixels

}  // namespace

LevelEditor::CameraKeys LevelEditor::heldCameraKeys() {
    CameraKeys keys;
    // Without the game's window (tests, tools) there is no keyboard to ask, nor a display.
    if (!gHandler.window) return keys;
    keys.up = isKeyHeldNow(keyUp);
    keys.down = isKeyHeldNow(keyDown);
    keys.left = isKeyHeldNow(keyLeft);
    keys.right = isKeyHeldNow(keyRight);
    return keys;
}

void LevelEditor::onKey(int code) {
    if (code == KeyL) {
        playing.loadLevel(GamePlaying::LevelPath);
    } else if (code == KeyS) {
        playing.saveLevel(GamePlaying::LevelPath);
    } else if (code > KeyNum0 && code <= KeyNum4) {
        playing.brush = static_cast<std::int8_t>(code - KeyNum0 - 1);  // 1 is "Floor", kind 0
    } else if (code == KeyNum0) {
        playing.brush = -1;
    } else if (code == KeyH) {
        auto* hatman = new EHatman();  // owned by the state through `entities`
        hatman->setPosition(cursorWorld());
        playing.entities.push_back(hatman);
    }
}

void LevelEditor::update(float seconds) {
    step(seconds, heldCameraKeys());
}

void LevelEditor::step(float seconds, CameraKeys keys) {
    showPreview();

    glm::vec2& camera = playing.camera;
    const float move = seconds * CameraSpeed;
    if (keys.up) camera.y -= move;
    if (keys.down) camera.y += move;
    if (keys.left) camera.x -= move;
    if (keys.right) camera.x += move;

    const glm::vec2 world = cursorWorld();
    if (gHandler.leftDown) playing.setTileAt(world.x, world.y, playing.brush);  // -1 stores 255
    if (gHandler.rightDown && playing.player) playing.player->setPosition(world);
}

glm::vec2 LevelEditor::cursorWorld() const {
    const sf::Vector2i m = gHandler.getMousePosition();
    return glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y)) / PreviewScale + playing.camera;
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
    if (!(cellX >= 0.f && cellY >= 0.f && cellX < map.columns && cellY < map.rows)) return;

    GSprite& preview = playing.brushPreview;
    preview.copyScaled(map.tileSprites[brush], PreviewScale, false);
    // The tile map leaves its sprites stretched over the last run it drew: show one cell.
    preview.uvMax.x = 1.f;
    preview.width = PreviewCell;
    preview.visible = true;
    preview.position = {cellX * PreviewCell - PreviewScale * playing.camera.x,
                        cellY * PreviewCell - PreviewScale * playing.camera.y, 0.f};
    preview.setColour(preview.colour.r, preview.colour.g, preview.colour.b, 0.5f);
}
