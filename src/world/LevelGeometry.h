#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>

// The one level the game has: its size, its cell size and its tile kinds. The level file,
// the playing state, physics, the editor and the level tools all measure by these.

// Tile kinds of the level grid, one byte per cell. A "Checkpoint" is a flag on a pole that
// Jane raises by touching it; it came after the first four, so levels made before it
// hold the same bytes.
enum TileKind : std::uint8_t {
    TileFloor = 0,
    TileWall = 1,
    TileSpike = 2,
    TileWin = 3,
    TileCheckpoint = 4,
    TileEmpty = 255
};

// The kinds' names, indexed by kind, as sprite sheets, the editor and the tools spell them.
inline constexpr const char* TileNames[] = {"Floor", "Wall", "Spike", "Win", "Checkpoint"};
constexpr int TileKindCount = 5;
// The sprite of a checkpoint Jane has touched: its flag raised.
inline constexpr const char* RaisedCheckpointName = "CheckpointUp";

constexpr std::uint32_t LevelColumns = 256;
constexpr std::uint32_t LevelRows = 64;
constexpr std::uint32_t LevelCells = LevelColumns * LevelRows;  // one byte each in the file
constexpr float TileSize = 16.f;                                // world pixels per cell side
constexpr float LevelWidth = LevelColumns * TileSize;           // 4096 world pixels
constexpr float LevelHeight = LevelRows * TileSize;             // 1024 world pixels

// Half the box of Jane and of a Hatman, world pixels: each is 16 wide and 32 tall.
inline constexpr glm::vec2 CharacterHalfSize{8.f, 16.f};
// Where Jane stands at the checkpoint in `cell` (whole cells), box centre in world pixels:
// her box in its cell and the one above, her feet on the cell below. Play starts her again
// there; the level tools start a try there.
inline glm::vec2 checkpointStanding(glm::ivec2 cell) {
    return {static_cast<float>(cell.x) * TileSize + TileSize / 2.f, static_cast<float>(cell.y) * TileSize};
}
// Screen pixels per world pixel: play draws the world at twice its size.
constexpr float WorldScale = 2.f;
// World pixels the play view shows: the 800 x 640 screen at WorldScale, whatever the
// window (the screen is scaled to fit it whole).
inline constexpr glm::vec2 WorldView{400.f, 320.f};
inline constexpr glm::vec2 LevelSize{LevelWidth, LevelHeight};

// The whole cell holding a world coordinate, kept within [low, high] so that a position at
// the far ends of float (a body falling for ages, a wild level file) stays an int; NaN
// gives `low`.
inline int cellOf(float coordinate, int low = INT_MIN, int high = INT_MAX) {
    const float cell = std::floor(coordinate / TileSize);
    if (!(cell > static_cast<float>(low))) return low;
    if (!(cell < static_cast<float>(high))) return high;
    return static_cast<int>(cell);
}

// Whether a body whose centre is at height y has fallen out below a level whose bottom
// edge is at `bottom` (world pixels): far enough below it that nothing brings it back.
inline bool fallenOut(float y, float bottom = LevelHeight) {
    return y > bottom + 64.f;
}

// Whether a world position lies on one of the level's cells; NaN does not.
inline bool insideLevel(glm::vec2 p) {
    return p.x >= 0.f && p.y >= 0.f && p.x < LevelWidth && p.y < LevelHeight;
}
