#pragma once

#include <cstdint>
#include <cstring>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "world/LevelGeometry.h"

class SFile;

// One entity other than the player, as the level file stores it.
struct LevelRecord {
    std::int32_t typeId = 0;       // the entity's typeId(); the game makes 4 (projectile) and 6 (Hatman)
    glm::vec2 position{0.f, 0.f};  // centre, world pixels

    // The same bytes in the file (a NaN equals itself, -0 differs from 0).
    bool operator==(const LevelRecord& other) const {
        return typeId == other.typeId && sameBits(position, other.position);
    }
    static bool sameBits(glm::vec2 a, glm::vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// How a load or save of a level file went: `bytes` read or written when it worked, the
// reason (the C library's words, or what is wrong with the contents) when it did not.
struct LevelFileResult {
    bool ok = false;
    std::uint32_t bytes = 0;
    std::string error;
};

// The contents of "Level.lvl", without anything that draws. The file is little-endian,
// with no header or padding:
//   16384 bytes  tile kinds, LevelColumns x LevelRows (256 x 64), row by row from the top
//   float32 x 2  player position (centre, world pixels)
//   int32        number of records that follow
//   12 bytes     per record: int32 type id, float32 x, float32 y
// A file written over a longer one keeps the old tail; the count says where records end.
class LevelFile {
public:
    static constexpr const char* Path = "Level.lvl";  // the default level
    static constexpr std::uint32_t TileBytes = LevelCells;
    static constexpr std::uint32_t FixedBytes = TileBytes + 12;  // tiles, player, count
    static constexpr std::uint32_t RecordBytes = 12;

    // Reads an opened file from its start. A file shorter than FixedBytes is not a level:
    // the answer is false and nothing here changes. Otherwise every record that lies wholly
    // in the file is read, up to the announced count (none when it is negative), and the
    // answer is true. Never reads past the file's bytes.
    bool read(SFile& file);
    // Writes the level from the file's start; tiles missing from `tiles` are written empty.
    void write(SFile& file) const;

    // Centres of the stink clouds the level places: they stand where they are put.
    std::vector<glm::vec2> standingClouds() const;

    // The same level: the bytes write() makes are the same.
    bool operator==(const LevelFile& other) const {
        return tiles == other.tiles && LevelRecord::sameBits(player, other.player) &&
               records == other.records;
    }
    bool operator!=(const LevelFile& other) const { return !(*this == other); }

    std::vector<std::uint8_t> tiles = std::vector<std::uint8_t>(TileBytes, TileEmpty);
    glm::vec2 player{0.f, 0.f};
    std::vector<LevelRecord> records;
};
