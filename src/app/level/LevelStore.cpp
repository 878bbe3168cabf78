/*
 * Moves levels between files, LevelFile values and a running World. Loading reads a level file or
 * Tiled map into a LevelFile and then places that in the world; saving takes a LevelFile from the
 * world, writes it to bytes in memory and then replaces the file. Entities cross in both
 * directions as records of type and position, so whatever else an entity holds is not kept. File
 * operations report through a LevelFileResult, whose ok decides whether the rest can be used.
 */
#include "app/level/LevelStore.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "app/level/TmxMap.h"
#include "support/AtomicFile.h"
#include "support/SFile.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/EProjectile.h"
#include "world/World.h"

void startLevelWorld(World& world) {
    world.tileMap.setTile(4, 4, TileFloor);
    world.player = new EPlayer(&world);
    world.player->size = CharacterHalfSize;
    world.player->setPosition(LevelPlayerStart);
    world.spawn(world.player);
}

LevelFile newLevel() {
    LevelFile level;
    level.player = LevelPlayerStart;
    // Just under her feet, so she stands on it from the first step.
    const int floorRow = cellOf(LevelPlayerStart.y + CharacterHalfSize.y);
    // Tiles lie row by row from the top, so the row's first cell is at floorRow * LevelColumns and
    // one run of LevelColumns covers it: with 256 columns, row 2 starts at 512.
    std::fill_n(level.tiles.begin() + static_cast<std::ptrdiff_t>(floorRow) * LevelColumns, LevelColumns,
                static_cast<std::uint8_t>(TileFloor));
    return level;
}

bool isTiledMap(const std::string& path) {
    const std::string extension = ".tmx";
    // The strict comparison leaves a bare ".tmx" out, so levelFileFor always has a name to keep.
    // The case of the letters counts: "a.TMX" is not taken for a map.
    return path.size() > extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

std::string levelFileFor(const std::string& path) {
    if (!isTiledMap(path)) return path;
    // Drops the 4 characters of ".tmx": "maps/a.tmx" becomes "maps/a.lvl".
    return path.substr(0, path.size() - 4) + ".lvl";
}

LevelFileResult readLevel(const std::string& path, LevelFile& level) {
    LevelFileResult result;
    if (isTiledMap(path)) {
        LevelBytes converted;
        tmx::Report report;
        result.ok = tmx::readMapFile(path, converted, report);
        // Joined whatever readMapFile returned, so callers must go by ok and not by an empty
        // error.
        for (const std::string& problem : report.problems)
            result.error += (result.error.empty() ? "" : "; ") + problem;
        // The caller's level is replaced only by a map that was accepted.
        if (result.ok) level = std::move(converted.level);
        return result;
    }
    SFile file;
    if (!file.openForReading(path)) {
        result.error = file.lastError();
        return result;
    }
    // Set before the read, so that a file too short for a level still reports its size.
    result.bytes = file.getLength();
    if (!level.read(file)) {
        result.error = "too short for a level (" + std::to_string(result.bytes) + " bytes)";
        return result;
    }
    result.ok = true;
    return result;
}

LevelFileResult loadLevelInto(World& world, const std::string& path) {
    // Read into a level of its own first, so a failed read never reaches the world.
    LevelFile level;
    LevelFileResult result = readLevel(path, level);
    if (!result.ok) return result;
    result.ok = placeLevel(world, level);
    // A tile count that does not match is the only reason placeLevel returns false, so this
    // message fits each such failure.
    if (!result.ok) result.error = "the level is not 256 x 64 tiles";
    return result;
}

bool placeLevel(World& world, const LevelFile& level) {
    TileGrid& tileMap = world.tileMap;
    // Comes before any change, so a refused world keeps its entities and tiles; it also keeps the
    // copy below within the grid.
    if (tileMap.tiles.size() != LevelFile::TileBytes) return false;

    // The player stays; the others are deleted at the end of the next update.
    for (Entity* entity : world.entities)
        if (!entity->isA(TypePlayer)) world.retire(entity);

    std::copy(level.tiles.begin(), level.tiles.end(), tileMap.tiles.begin());
    world.resetCheckpoints();  // a level starts with every flag down
    // A world without a player gets none here; the level's start position is then unused.
    if (world.player) world.player->setPosition(level.player);
    // makeLevelEntity returns null for a type it does not make, and that record is passed over.
    for (const LevelRecord& record : level.records)
        if (EObject* made = makeLevelEntity(world, record)) world.spawn(made);
    return true;
}

std::optional<LevelRecord> levelRecordOf(const Entity& entity) {
    // The position is read through EObject, so an entity that is not one has no record; the
    // pointer form of the cast gives null for it instead of throwing.
    const auto* object = dynamic_cast<const EObject*>(&entity);
    if (!object || object->isA(TypePlayer)) return std::nullopt;
    return LevelRecord{object->typeId(), object->position};
}

EObject* makeLevelEntity(World& world, const LevelRecord& record) {
    EObject* made = nullptr;
    if (record.typeId == TypeProjectile)
        made = new EProjectile(&world);
    else if (record.typeId == TypeHatman)
        made = new EHatman(&world);
    if (made) made->setPosition(record.position);
    return made;
}

LevelFile levelOf(const World& world) {
    LevelFile level;
    levelInto(world, level);
    return level;
}

void levelInto(const World& world, LevelFile& level) {
    level.tiles.assign(world.tileMap.tiles.begin(), world.tileMap.tiles.end());
    level.player = world.player ? world.player->position : LevelPlayerStart;
    // Cleared first because the loop appends: without it, a level taken again would keep the
    // records of the time before.
    level.records.clear();
    for (const Entity* entity : world.entities)
        if (const auto record = levelRecordOf(*entity)) level.records.push_back(*record);
}

LevelFileResult saveLevelOf(const World& world, const std::string& path) {
    const LevelFile level = levelOf(world);

    // The bytes are made in memory, then replace the file whole: a save that fails midway
    // (a full disk, a killed process) leaves the old level as it was. Success only when
    // every byte reached the disk: a failed save must never pass for one.
    SFile bytes;
    level.write(bytes);
    LevelFileResult result;
    result.ok = replaceFileContents(path, bytes.view(), result.error);
    result.bytes = result.ok ? static_cast<std::uint32_t>(bytes.view().size()) : 0;
    if (!result.ok) {
        // Gives every failed save a reason to show, even when the replacement left none.
        if (result.error.empty()) result.error = "the file could not be written";
        std::cerr << "Could not save " << path << ": " << result.error << "\n";
    }
    return result;
}
