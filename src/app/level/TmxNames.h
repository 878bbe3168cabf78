#pragma once

#include <cstdint>
#include <string>

#include "world/Entity.h"
#include "world/LevelGeometry.h"

// The names a level's parts carry in a Tiled map, shared by its reader and writer.
namespace tmx {

// A tile's type is its kind's name (TileNames); the tileset holds them in kind order.
inline constexpr const auto& KindNames = TileNames;
constexpr std::uint8_t KindCount = static_cast<std::uint8_t>(TileKindCount);

inline constexpr const char* TileLayer = "tiles";
inline constexpr const char* EntityLayer = "entities";
inline constexpr const char* TileSheet = "Tiles.png";  // a tileset of this image needs no types

// Object types: the player, and the level file's records by type id. A record of any other
// id is an "Entity" with an int property "typeId".
inline constexpr const char* PlayerName = "Player";
inline constexpr const char* OtherName = "Entity";
inline constexpr const char* TypeIdProperty = "typeId";
struct EntityName {
    std::int32_t typeId;
    const char* name;
};
inline constexpr EntityName EntityNames[] = {{TypeHatman, "Hatman"}, {TypeProjectile, "Stink"}};

// A position Tiled would round (it keeps six significant digits) is also written whole in
// this object property, "x y"; the reader uses it while the object has not been moved.
inline constexpr const char* ExactProperty = "exact";
// Map properties for what a level file may hold beyond its level: the stored record count
// when it disagrees with the entities, and the bytes after the last record (base64).
inline constexpr const char* CountProperty = "count";
inline constexpr const char* TailProperty = "tail";

}  // namespace tmx
