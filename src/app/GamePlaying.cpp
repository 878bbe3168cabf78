#include "app/GamePlaying.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <string>
#include <unordered_set>

#include "app/Game.h"
#include "app/LevelFile.h"
#include "render/GHandler.h"
#include "support/DeleteEachOnce.h"
#include "support/SFile.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/EProjectile.h"

GamePlaying* currentPlaying = nullptr;

namespace {

// SFML key codes of the fixed keys of play.
constexpr int KeyD = 3;
constexpr int KeyEscape = 36;

constexpr float SlowMotion = 0.2f;
const glm::vec2 PlayerStart{128.f, 800.f};

}  // namespace

GamePlaying::GamePlaying() {
    // The constructor appends the hook once more than enter() does; removing a hook
    // removes every copy.
    gHandler.addMouseHook(this);
    currentPlaying = this;
    gHandler.layer(WorldLayer).scale = 2.f;
    std::srand(static_cast<unsigned>(gHandler.frameCount()));

    sprites.load("Sprites.sprt");

    GForm* background = addOwnedElement(std::make_unique<GForm>(), 2, true);
    background->relWidth = background->relHeight = 1.f;
    background->setColour(themeColour[0], themeColour[1], themeColour[2], 1.f);
    background->notify(GElement::NotifyLayout, &gHandler);

    tileMap.resize(LevelColumns, LevelRows);
    std::fill(tileMap.tiles.begin(), tileMap.tiles.end(), std::uint8_t{TileEmpty});
    addBorrowedElement(&tileMap, WorldLayer, true);
    {
        // The tile images stay in their texture slot after this manager is gone.
        GSpriteManager tiles;
        tiles.load("Tiles.sprt");
        for (const char* name : {"Floor", "Wall", "Spike", "Win"})
            tileMap.tileSprites.push_back(tiles.get(name));
    }
    tileMap.setTile(4, 4, TileFloor);

    player = new EPlayer();
    player->sprite.copyScaled(sprites.find("Jane"), 1.f, true);
    player->size = {8.f, 16.f};
    player->setPosition(PlayerStart);
    entities.push_back(player);

    quitRequested = editMode = paused = false;
    brush = 0;

    pauseOverlay.relWidth = pauseOverlay.relHeight = 1.f;
    pauseOverlay.notify(GElement::NotifyLayout, &gHandler);
    pauseOverlay.setColour(0.f, 0.f, 0.f, 0.f);

    addBorrowedElement(&brushPreview, 4, true);
    editor.addOverlays();  // between the preview and the pause overlay, which covers them
    addBorrowedElement(&pauseOverlay, 4, true);
    brushPreview.visible = false;
    hud.notify(GElement::NotifyLayout, &gHandler);
    addBorrowedElement(&hud, 4, true);

    camera = {0.f, 0.f};
    loadLevel(LevelPath);
}

GamePlaying::~GamePlaying() {
    // Every entity once, whichever lists hold it; the sprites leave this state's lists
    // first, whatever currentPlaying names by now.
    std::vector<Entity*> owned = entities;
    owned.insert(owned.end(), pendingRemoval.begin(), pendingRemoval.end());
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    entities.clear();
    pendingRemoval.clear();
    player = nullptr;
    beginRemovalBatch();
    gHandler.beginRemovalBatch();
    for (Entity* entity : owned) {
        if (auto* object = dynamic_cast<EObject*>(entity)) removeElement(&object->sprite);
        delete entity;
    }
    gHandler.endRemovalBatch();
    endRemovalBatch();

    if (currentPlaying == this) currentPlaying = nullptr;
}

void GamePlaying::onKey(int code) {
    // The end message runs its time out whatever is pressed.
    if (!active || ending != PlayHud::Ending::None) return;
    if (code == KeyD) editMode = !editMode;
    if (code == KeyEscape && paused) quitRequested = true;
    if (code == keySlow) timeScale = timeScale == 1.f ? SlowMotion : 1.f;
    if (code == keyPause || (code == KeyEscape && !paused)) {
        paused = !paused;
        pauseOverlay.setColour(0.f, 0.f, 0.f, paused ? 0.5f : 0.f);
    }
    if (editMode) editor.onKey(code);
}

void GamePlaying::update(Game& game) {
    step(game.dt, editMode ? LevelEditor::heldCameraKeys() : LevelEditor::CameraKeys{});
    if (endNow) std::exit(1);
}

void GamePlaying::step(float dt, LevelEditor::CameraKeys editorKeys) {
    brushPreview.visible = false;
    editor.hideOverlays();
    if (editMode) {
        editor.step(dt, editorKeys);  // entities stand still, paused or not
    } else if (!paused && ending == PlayHud::Ending::None) {
        const float seconds = dt * timeScale;
        // By index: entities appended during the walk (new projectiles) are reached too.
        for (std::size_t i = 0; i < entities.size(); ++i) entities[i]->update(seconds);
    }

    camera = {std::round(camera.x), std::round(camera.y)};
    gHandler.layer(WorldLayer).view = glm::translate(glm::mat4(1.f), glm::vec3(-camera.x, -camera.y, 0.f));

    flushPendingRemoval();
    if (quitRequested) endPlay();
    hud.show(player ? player->health : 0, paused, timeScale != 1.f, ending);
}

void GamePlaying::endPlay() {
    const auto now = std::chrono::steady_clock::now();
    if (ending == PlayHud::Ending::None) {
        // Only the pause screen's Escape asks while paused, and it means now.
        if (paused || !player) {
            endNow = true;
            return;
        }
        ending = player->health > 0 ? PlayHud::Ending::Won : PlayHud::Ending::Died;
        endAt = now + EndMessageTime;
        pauseOverlay.setColour(0.f, 0.f, 0.f, 0.5f);
        return;
    }
    if (now >= endAt) endNow = true;
}

void GamePlaying::flushPendingRemoval() {
    if (pendingRemoval.empty()) return;
    // Out of the walk first, all of them, so no entity is looked at after its deletion. A
    // level load queues every entity at once: one pass over each list, not one per entity.
    const std::unordered_set<const Entity*> doomed(pendingRemoval.begin(), pendingRemoval.end());
    entities.erase(std::remove_if(entities.begin(), entities.end(),
                                  [&](Entity* entity) { return doomed.count(entity) != 0; }),
                   entities.end());
    if (doomed.count(player) != 0) player = nullptr;
    // Each deleted entity takes its sprite out of this state's and the renderer's lists.
    beginRemovalBatch();
    gHandler.beginRemovalBatch();
    deleteEachOnce(pendingRemoval);
    gHandler.endRemovalBatch();
    endRemovalBatch();
}

std::uint8_t GamePlaying::getTileAt(float x, float y) const {
    // Written so that NaN lands outside too.
    if (!(x >= 0.f && y >= 0.f && x < tileMap.columns * TileSize && y < tileMap.rows * TileSize))
        return TileEmpty;
    return tileMap.getTile(static_cast<int>(x / TileSize), static_cast<int>(y / TileSize));
}

void GamePlaying::setTileAt(float x, float y, int kind) {
    if (!(x >= 0.f && y >= 0.f && x < tileMap.columns * TileSize && y < tileMap.rows * TileSize)) return;
    tileMap.setTile(static_cast<int>(x / TileSize), static_cast<int>(y / TileSize),
                    static_cast<std::uint8_t>(kind));
}

LevelFileResult GamePlaying::loadLevel(const std::string& path) {
    LevelFileResult result;
    LevelFile level;
    {
        SFile file;
        if (!file.openForReading(path)) {
            result.error = file.lastError();
            return result;
        }
        result.bytes = file.getLength();
        if (!level.read(file)) {
            result.error = "too short for a level (" + std::to_string(result.bytes) + " bytes)";
            return result;
        }
    }
    if (tileMap.tiles.size() != LevelFile::TileBytes) {
        result.error = "the level is not 256 x 64 tiles";
        return result;
    }

    // The player stays; the others are deleted at the end of the next update.
    for (Entity* entity : entities)
        if (!entity->isA(TypePlayer)) pendingRemoval.push_back(entity);

    std::copy(level.tiles.begin(), level.tiles.end(), tileMap.tiles.begin());
    if (player) player->setPosition(level.player);
    for (const LevelRecord& record : level.records)
        if (EObject* made = makeEntity(record)) entities.push_back(made);  // owned through `entities`
    result.ok = true;
    return result;
}

EObject* GamePlaying::makeEntity(const LevelRecord& record) {
    EObject* made = nullptr;
    if (record.typeId == TypeProjectile)
        made = new EProjectile();
    else if (record.typeId == TypeHatman)
        made = new EHatman();
    if (made) made->setPosition(record.position);
    return made;
}

LevelFileResult GamePlaying::saveLevel(const std::string& path) {
    LevelFile level;
    level.tiles = tileMap.tiles;
    level.player = player ? player->position : PlayerStart;
    for (const Entity* entity : entities)
        if (entity->typeId() != TypePlayer)
            if (auto* object = dynamic_cast<const EObject*>(entity))
                level.records.push_back({object->typeId(), object->position});

    // Success only when every byte reached the file: a failed save must never pass for one.
    LevelFileResult result;
    SFile file;
    if (file.open(path, false)) {
        level.write(file);
        result.bytes = file.getCursor();
        result.ok = file.close();
    }
    if (!result.ok) {
        result.error = file.lastError();
        if (result.error.empty()) result.error = "the file could not be written";
        result.bytes = 0;
        std::cerr << "Could not save " << path << ": " << result.error << "\n";
    }
    return result;
}
