#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"

// A rectangle of level cells lifted out of a level: its tiles and the Hatmen and stink
// clouds standing in it, positioned from its top-left corner. What the editor copies and
// pastes, and what travels through the system clipboard as text:
//
//   Quelvarde level region 1
//   size 5 3
//   .....
//   .=#=.
//   ^^*^^
//   Hatman 24 8
//   Stink 40.5 12
//   end
//
// The first line names the format and its version. The size is columns then rows; one line
// of tile characters per row follows ('.' empty, '=' Floor, '#' Wall, '^' Spike, '*' Win,
// '!' Checkpoint: a kind added later, so older regions read as they always did), then one
// line per entity: its name and its offset in world pixels from the region's top-left
// corner, inside the region. "end" closes the text, so a cut-off copy is told from
// a whole one. Lines may end in "\r\n"; blank lines may follow "end".
struct LevelRegion {
    static constexpr const char* Header = "Quelvarde level region 1";
    static constexpr std::uint32_t MaxColumns = LevelColumns;  // a region never outgrows the level
    static constexpr std::uint32_t MaxRows = LevelRows;
    // Far more than a level can hold in play; bounds what a hostile text can make us build.
    static constexpr std::size_t MaxEntities = 4096;

    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::vector<std::uint8_t> tiles;    // columns x rows kinds, row by row from the top
    std::vector<LevelRecord> entities;  // positions relative to the top-left corner

    bool empty() const { return columns == 0 || rows == 0; }
    std::uint8_t tileAt(std::uint32_t x, std::uint32_t y) const { return tiles[x + columns * y]; }

    // The text above. Tiles the format has no character for are written empty, entities it
    // has no name for are left out.
    std::string toText() const;
    // Reads the text above; false, with why in `error` (one line), for anything else, and
    // `out` is then left as it was.
    static bool fromText(const std::string& text, LevelRegion& out, std::string& error);

    // The same region mirrored left to right: columns reversed, entities at the mirrored offset.
    LevelRegion mirrored() const;
};

// "12 x 5 cells"
std::string regionSizeText(std::uint32_t columns, std::uint32_t rows);
