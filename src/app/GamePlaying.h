#pragma once

#include <chrono>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/LevelEditor.h"
#include "app/LevelFile.h"
#include "app/PlayHud.h"
#include "ui/GForm.h"
#include "world/GSprite.h"
#include "world/GSpriteManager.h"
#include "world/GTileMap.h"

class Entity;
class EObject;
class EPlayer;

// The screen in which the game is played, with the level editor as a mode of it. Owns the
// tile map, every live entity (through `entities`), the camera and the pause, slow-motion
// and quit switches. Entities reach it through currentPlaying.
//
// World geometry: 16 x 16 world pixels per tile, 256 x 64 tiles, drawn in render layer 3
// at scale 2 under the camera; the 800 x 640 window shows 400 x 320 world pixels.
class GamePlaying : public GameState {
public:
    static constexpr std::uint32_t LevelColumns = 256;
    static constexpr std::uint32_t LevelRows = 64;
    static constexpr float TileSize = 16.f;  // world pixels
    static constexpr unsigned WorldLayer = 3;
    static constexpr const char* LevelPath = "Level.lvl";  // the game's only level
    // Wall-clock time, as a person sees it, however fast the frames come.
    static constexpr std::chrono::milliseconds EndMessageTime{1500};

    // Builds the level and the player from "Sprites.sprt" and "Tiles.sprt" and loads
    // "Level.lvl"; sets currentPlaying to this state first. Missing files leave the level
    // empty but for one floor tile, with the player at (128, 800).
    GamePlaying();
    // Never runs in the game. Takes the member elements out of the layer lists, deletes
    // every entity (each once) and clears currentPlaying when it names this state.
    ~GamePlaying() override;

    // Keys of play (D, Escape, the pause and slow bindings), then the editor's in edit mode.
    void onKey(int code) override;
    // step() with the game's dt and, in edit mode, the camera keys held now; then ends the
    // process with status 1 when step has decided so (endNow).
    void update(Game& game) override;
    // One update of dt seconds: the editor (in edit mode, with the given camera keys) or
    // every entity by dt x timeScale (unless paused or ending); then rounds the camera into
    // layer 3's view, deletes what is queued on pendingRemoval and brings the HUD up to
    // date. When quitRequested is set it decides when the process ends with status 1: at
    // once when quitting from the pause screen, otherwise (a win or a death) after the end
    // message has shown for EndMessageTime over the frozen scene. It never ends the process
    // itself (update does), so tests and fuzzers can play on past a win or a death.
    void step(float dt, LevelEditor::CameraKeys editorKeys);

    // The kind of the tile under world position (x, y); TileEmpty outside the level.
    std::uint8_t getTileAt(float x, float y) const;
    // Stores `kind` (its low byte) in the tile under (x, y); nothing outside the level.
    void setTileAt(float x, float y, int kind);

    // Replaces the tiles, moves the player and queues every other entity for removal,
    // making new ones from the file's records (Hatmen and projectiles; other types are
    // skipped). A file shorter than the fixed part (missing, empty or cut off) changes
    // nothing and is reported as not loaded; one that announces more records than it
    // holds loads those it holds. Reads only: a missing file is not created.
    LevelFileResult loadLevel(const std::string& path);
    // Writes the tiles, the player's position and one record per other entity over the
    // start of the file; a longer old file keeps its tail. Reports success only when every
    // byte reached the file; a failure is also written to standard error.
    LevelFileResult saveLevel(const std::string& path);
    // A new entity of the level file's type at the record's position, appended nowhere
    // (the caller owns it); null for a type the level file does not make.
    static EObject* makeEntity(const LevelRecord& record);

    // Owned. Every live entity, the player first, updated in list order; entities may be
    // appended during the update walk and are reached in the same walk.
    std::vector<Entity*> entities;
    EPlayer* player = nullptr;  // also entities[0]; owned through `entities`
    // Entities to take out of `entities` and delete at the end of the update; an entity
    // queued more than once is deleted once.
    std::vector<Entity*> pendingRemoval;
    GSpriteManager sprites;  // "Sprites.sprt": "Jane", "Stink", "Hatman"
    GForm pauseOverlay;      // layer 4, darkens the window while paused or ending
    GTileMap tileMap;        // layer 3
    bool editMode = false;
    std::int8_t brush = 0;       // tile kind the editor paints, 0..3, or -1 to erase
    GSprite brushPreview;        // layer 4, the editor's cursor tile
    bool quitRequested = false;  // play ends: at once from the pause screen, else after the message
    bool paused = false;
    float timeScale = 1.f;       // 1, or 0.2 in slow motion
    glm::vec2 camera{0.f, 0.f};  // world position of the window's top-left corner
    LevelEditor editor{*this};
    PlayHud hud;                                     // layer 4, over the overlay
    PlayHud::Ending ending = PlayHud::Ending::None;  // set once a win or death has been seen
    std::chrono::steady_clock::time_point endAt;     // when the end message has shown long enough
    bool endNow = false;  // set by step when the process is to end; update ends it (status 1)

private:
    // The update's answer to quitRequested; see step().
    void endPlay();
    // Deletes each queued entity once, after taking it out of `entities`.
    void flushPendingRemoval();
};

// The playing state being built or played; null when there is none.
extern GamePlaying* currentPlaying;
