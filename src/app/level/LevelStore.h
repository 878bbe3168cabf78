#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "app/level/LevelFile.h"

class EObject;
class Entity;
class World;

// Where the playing state puts the player before any level is loaded, and what a save
// writes for a world without a player.
inline const glm::vec2 LevelPlayerStart{128.f, 800.f};

// What a world holds before any level is loaded into it, shown or headless alike: one
// floor tile at (4, 4) and the player, with the game's box, at LevelPlayerStart, first in
// the walk. For a world without a player.
void startLevelWorld(World& world);
// The editor's file while its level has no name yet (a new level, until its first save as).
// No name typed can be it (LevelName takes no parentheses); its unsaved work is kept in its
// recovery file like any level's.
inline constexpr const char* NewLevelPath = "(new).lvl";
inline bool isNamedLevel(const std::string& path) {
    return path != NewLevelPath;
}
// A new level to start designing on: every cell empty but for a floor across the whole width
// in the row under Jane's feet, Jane at LevelPlayerStart, no other entity.
LevelFile newLevel();
// True for a path naming a Tiled map (".tmx"): it is read as a level, converted in memory
// (TmxMap.h), and never written.
bool isTiledMap(const std::string& path);
// Where the level read from `path` is saved: a Tiled map's ".lvl" of the same name beside
// it, any other path itself.
std::string levelFileFor(const std::string& path);
// Reads the level file, or Tiled map, at `path` into `level`, changing nothing else. Not ok
// for a file that cannot be read or is not a level (a file shorter than the fixed part, a
// map with problems: all of them, on one line); `bytes` is the level file's size, 0 for a map.
LevelFileResult readLevel(const std::string& path, LevelFile& level);
// Replaces the world's tiles, moves its player, lowers every checkpoint's flag and retires
// every other entity, spawning new ones from the file's records (Hatmen and projectiles; other types are
// skipped). A file shorter than the fixed part (missing, empty or cut off), or a map that is not a level,
// changes nothing and is reported as not loaded; one that announces more records than it
// holds loads those it holds. Reads only: a missing file is not created.
LevelFileResult loadLevelInto(World& world, const std::string& path);
// The same with a level already read: false, changing nothing, for a world whose tile map
// is not 256 x 64.
bool placeLevel(World& world, const LevelFile& level);
// The level as the world holds it now: its tiles, its player's position (LevelPlayerStart
// without one) and one record per other entity, in walk order.
LevelFile levelOf(const World& world);
// The same into `level`, reusing its storage: a level taken every frame allocates nothing
// once it has been taken once.
void levelInto(const World& world, LevelFile& level);
// Replaces the file with the world's tiles, its player's position and one record per other
// entity: exactly those bytes, written beside it and renamed over it, so that a failure
// leaves the old file whole. Reports success only when every byte reached the disk; a
// failure is also written to standard error.
LevelFileResult saveLevelOf(const World& world, const std::string& path);
// The record the level file keeps of an entity: its type and position. None for the player
// (the file keeps her apart) and for what has no position.
std::optional<LevelRecord> levelRecordOf(const Entity& entity);
// A new entity of `world` of the level file's type at the record's position, spawned
// nowhere (the caller owns it); null for a type the level file does not make.
EObject* makeLevelEntity(World& world, const LevelRecord& record);
