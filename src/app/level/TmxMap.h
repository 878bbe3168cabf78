#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/level/LevelBytes.h"

// Levels as Tiled's TMX maps, without anything that draws: an orthogonal 256 x 64 map of
// 16 x 16 cells with a tile layer "tiles" (each tile's type names its kind: Floor, Wall,
// Spike, Win) and an object group "entities" (point objects whose type or class, or else
// name, is Player, Hatman, Stink, or Entity with an int property "typeId").
namespace tmx {

// Caps checked before anything is allocated for them, so a hostile map is refused early.
constexpr std::size_t MaxDocumentBytes = 8u << 20;  // a map or tileset file
constexpr std::size_t MaxObjects = 10000;           // in "entities"
constexpr std::size_t MaxTilesets = 64;

// What a conversion found: `problems` stop it (one line each), `warnings` do not.
struct Report {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// Fetches an external tileset named by the map's `source` attribute: its text, or false
// with a reason in `error`.
using TilesetLoader = std::function<bool(const std::string& source, std::string& text, std::string& error)>;

// The level as a map whose tiles come from the tileset file `tilesetSource` (as the map
// names it). Empty, with problems, when the level holds what a map cannot show (a tile kind
// with no tile, a position that is not a number).
std::string writeMap(const LevelBytes& level, const std::string& tilesetSource, Report& report);
// The tileset for the tile sheet `imageSource` (as the tileset names it), one tile per kind.
std::string writeTileset(const std::string& imageSource);

// Reads a map into `level`; false, with one problem per line of what is wrong, when it
// cannot become a level. Warnings say what was left out.
bool readMap(std::string_view text, const TilesetLoader& loadTileset, LevelBytes& level, Report& report);
// The same for a map file; external tilesets are read relative to its folder.
bool readMapFile(const std::string& path, LevelBytes& level, Report& report);

}  // namespace tmx
