// Builds the binary level file from a text map.
//
//   make_level <level.txt> <Level.lvl>
//
// level.txt: lines starting with ';' are comments, then exactly 64 map rows
// (grid row 0 at the top), one character per 16-pixel tile, up to 256 per
// row; shorter rows are empty to the right.
//   .  empty          #  Floor (solid)     W  Wall (solid)
//   ^  Spike          *  Win
//   P  player start   H  Hatman            S  standing stink cloud
// P and H mark the cell of the character's feet: its 16 x 32 box fills that
// cell and the one above it, and it stands on the cell below. S marks the
// centre of a stink. Marker cells themselves are empty.
//
// Output, little-endian: 256 x 64 tile bytes row by row (255 = empty), the
// player's centre x and y as float32, an int32 count of the other entities,
// then per entity an int32 type (6 Hatman, 4 stink) and its centre x, y as
// float32.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int columns = 256;
constexpr int rows = 64;
constexpr int tile = 16;
constexpr std::uint8_t empty = 255;
constexpr std::int32_t typeProjectile = 4;
constexpr std::int32_t typeHatman = 6;

struct Placed {
    std::int32_t type;
    float x, y;
    int row, col;
};

void putInt(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void putFloat(std::string& out, float value) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof value, "float32 expected");
    std::memcpy(&bits, &value, sizeof bits);
    putInt(out, static_cast<std::int32_t>(bits));
}

int kindOf(char ch) {
    switch (ch) {
        case '#': return 0;
        case 'W': return 1;
        case '^': return 2;
        case '*': return 3;
        case '.': case 'P': case 'H': case 'S': return empty;
        default: return -1;
    }
}

bool solid(const std::vector<std::uint8_t>& tiles, int col, int row) {
    if (col < 0 || col >= columns || row < 0 || row >= rows) return false;
    const std::uint8_t k = tiles[col + columns * row];
    return k != 2 && k != 3 && k != empty;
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
    std::vector<std::uint8_t> tiles(columns * rows, empty);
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
            if (ch == 'P') players.push_back({5, cx, static_cast<float>(row * tile), row, col});
            if (ch == 'H') others.push_back({typeHatman, cx, static_cast<float>(row * tile), row, col});
            if (ch == 'S') others.push_back({typeProjectile, cx, static_cast<float>(row * tile + tile / 2), row, col});
        }
        ++row;
    }
    if (row != rows) complain("expected 64 map rows, found " + std::to_string(row));
    if (players.size() != 1) complain("expected exactly one 'P'");

    // A character must fit its two cells and stand on something.
    std::vector<Placed> standing = players;
    for (const Placed& p : others)
        if (p.type == typeHatman) standing.push_back(p);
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
    std::string bytes(tiles.begin(), tiles.end());
    putFloat(bytes, players[0].x);
    putFloat(bytes, players[0].y);
    putInt(bytes, static_cast<std::int32_t>(others.size()));
    for (const Placed& p : others) {
        putInt(bytes, p.type);
        putFloat(bytes, p.x);
        putFloat(bytes, p.y);
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    std::cout << "level: player (" << players[0].x << ", " << players[0].y << "), " << others.size()
              << " other entities, " << bytes.size() << " bytes\n";
    return 0;
}
