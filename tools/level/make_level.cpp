// Builds the binary level file from a text map.
//
//   make_level <level.txt> <Level.lvl>
//
// level.txt: lines starting with ';' are comments, then exactly 64 map rows
// (grid row 0 at the top), one character per 16-pixel tile, up to 256 per
// row; shorter rows are empty to the right.
//   .  empty          #  Floor (solid)     W  Wall (solid)
//   ^  Spike          *  Win               !  Checkpoint (a flag Jane raises)
//   P  player start   H  Hatman            S  standing stink cloud
// P and H mark the cell of the character's feet: its 16 x 32 box fills that
// cell and the one above it, and it stands on the cell below. S marks the
// centre of a stink. Marker cells themselves are empty.
//
// Output: the game's level file, written by the game's own writer.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "support/SFile.h"
#include "world/EPhysical.h"
#include "world/Entity.h"
#include "world/LevelGeometry.h"

namespace {

constexpr int columns = LevelColumns;
constexpr int rows = LevelRows;
constexpr int tile = static_cast<int>(TileSize);

struct Placed {
    std::int32_t type;
    float x, y;
    int row, col;
};

int kindOf(char ch) {
    switch (ch) {
        case '#':
            return TileFloor;
        case 'W':
            return TileWall;
        case '^':
            return TileSpike;
        case '*':
            return TileWin;
        case '!':
            return TileCheckpoint;
        case '.':
        case 'P':
        case 'H':
        case 'S':
            return TileEmpty;
        default:
            return -1;
    }
}

bool solid(const std::vector<std::uint8_t>& tiles, int col, int row) {
    if (col < 0 || col >= columns || row < 0 || row >= rows) return false;
    return isSolid(tiles[col + columns * row]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_level <level.txt> <Level.lvl>\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source);
    if (!in) {
        std::cerr << source << ": cannot open\n";
        return 1;
    }
    std::vector<std::uint8_t> tiles(LevelCells, TileEmpty);
    std::vector<Placed> players, others;
    std::string line;
    int lineNo = 0, row = 0;
    bool ok = true;
    auto complain = [&](const std::string& what) {
        std::cerr << source << ":" << lineNo << ": " << what << "\n";
        ok = false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == ';') continue;
        if (row >= rows) {
            complain("more than 64 map rows");
            break;
        }
        if (line.size() > columns) complain("row longer than 256 tiles");
        for (int col = 0; col < static_cast<int>(line.size()) && col < columns; ++col) {
            const char ch = line[col];
            const int kind = kindOf(ch);
            if (kind < 0) {
                complain(std::string("unknown tile '") + ch + "'");
                continue;
            }
            tiles[col + columns * row] = static_cast<std::uint8_t>(kind);
            const float cx = static_cast<float>(col * tile + tile / 2);
            if (ch == 'P') players.push_back({TypePlayer, cx, static_cast<float>(row * tile), row, col});
            if (ch == 'H') others.push_back({TypeHatman, cx, static_cast<float>(row * tile), row, col});
            if (ch == 'S')
                others.push_back({TypeProjectile, cx, static_cast<float>(row * tile + tile / 2), row, col});
        }
        ++row;
    }
    if (row != rows) complain("expected 64 map rows, found " + std::to_string(row));
    if (players.size() != 1) complain("expected exactly one 'P'");

    // A character must fit its two cells and stand on something.
    std::vector<Placed> standing = players;
    for (const Placed& p : others)
        if (p.type == TypeHatman) standing.push_back(p);
    for (const Placed& p : standing) {
        if (solid(tiles, p.col, p.row - 1))
            complain("character at column " + std::to_string(p.col) + ", row " + std::to_string(p.row) +
                     " has a solid tile in its head cell");
        if (!solid(tiles, p.col, p.row + 1))
            std::cerr << source << ": warning: character at column " << p.col << ", row " << p.row
                      << " does not stand on a solid tile\n";
    }
    if (!ok) return 1;

    // Records left to right, the order a player meets them.
    std::stable_sort(others.begin(), others.end(),
                     [](const Placed& a, const Placed& b) { return a.col < b.col; });
    LevelFile level;
    level.tiles = tiles;
    level.player = {players[0].x, players[0].y};
    for (const Placed& p : others) level.records.push_back({p.type, {p.x, p.y}});
    // The writer keeps a longer old file's tail; the asset is written whole.
    std::remove(argv[2]);
    SFile out;
    bool written = out.open(argv[2], false);
    std::uint32_t bytes = 0;
    if (written) {
        level.write(out);
        bytes = out.getCursor();
        written = out.close();
    }
    if (!written) {
        std::cerr << argv[2] << ": cannot write: " << out.lastError() << "\n";
        return 1;
    }
    std::cout << "level: player (" << players[0].x << ", " << players[0].y << "), " << others.size()
              << " other entities, " << bytes << " bytes\n";
    return 0;
}
