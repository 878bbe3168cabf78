#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "app/level/TmxMap.h"

namespace tmx {

// The map's tilesets, embedded or external, reduced to what a level needs: the tile kind of
// each global tile id. A tile's kind is its type (or class, as newer Tiled writes it); in a
// tileset of the game's tile sheet, a tile without one is the kind of its place in the sheet.
class TmxTilesets {
public:
    // Adds one <tileset> element of the map; problems go to the report.
    void add(const pugi::xml_node& tileset, const TilesetLoader& loadTileset, Report& report);
    // The kind of `gid` (flip flags cleared), or false when no tileset gives it one.
    bool kindOf(std::uint32_t gid, std::uint8_t& kind) const;

private:
    struct Tileset {
        std::uint32_t firstGid = 1;
        std::uint32_t tileCount = 0;  // from the tileset; 0 when it does not say
        std::map<std::uint32_t, std::uint8_t>
            kinds;               // local id -> kind of typed tiles, TileEmpty for another type
        bool gameSheet = false;  // its image is the game's tile sheet
    };
    void readTiles(const pugi::xml_node& element, Tileset& tileset);

    std::vector<Tileset> tilesets;  // a gid belongs to the one with the greatest firstGid not above it
    bool full = false;              // MaxTilesets reached and said
};

}  // namespace tmx
