// Compares a picture of a level's tiles drawn by someone else (Tiled's rasteriser) with the
// level, cell by cell: each 16 x 16 cell must hold exactly the pixels of its kind's sprite
// in the game's tile sheet (Tiles.sprt read by the game's parser), and an empty cell must
// be wholly transparent. Exact, pixel for pixel: both sides draw at 1x without filtering.
//
//   tile_cells <Level.lvl> <asset folder> <picture.png>
//
// Prints each differing cell (the first twenty) and exits 1 when any differ.
#include <SFML/Graphics/Image.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/level/LevelFile.h"
#include "scene/SpriteSheet.h"
#include "support/SFile.h"
#include "world/LevelGeometry.h"

namespace {

constexpr unsigned Cell = static_cast<unsigned>(TileSize);

bool sameCell(const sf::Image& picture, unsigned px, unsigned py, const sf::Image* sheet,
              const SpriteRecord* sprite) {
    for (unsigned y = 0; y < Cell; ++y)
        for (unsigned x = 0; x < Cell; ++x) {
            const sf::Color seen = picture.getPixel(px + x, py + y);
            if (!sprite) {
                if (seen.a != 0) return false;
                continue;
            }
            const sf::Color wanted =
                sheet->getPixel(static_cast<unsigned>(sprite->x0) + x, static_cast<unsigned>(sprite->y0) + y);
            if (wanted.a == 0 ? seen.a != 0 : seen != wanted) return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tile_cells <Level.lvl> <asset folder> <picture.png>\n";
        return 2;
    }
    LevelFile level;
    SFile file;
    if (!file.openForReading(argv[1]) || !level.read(file)) {
        std::cerr << argv[1] << ": not a level\n";
        return 2;
    }
    const std::string assets = argv[2];
    std::ifstream sheetText(assets + "/Tiles.sprt");
    const SpriteSheet sheet =
        parseSpriteSheet({std::istreambuf_iterator<char>(sheetText), std::istreambuf_iterator<char>()});
    sf::Image tiles, picture;
    if (!sheet.complete || !tiles.loadFromFile(assets + "/" + sheet.imageName) ||
        !picture.loadFromFile(argv[3]))
        return 2;
    if (picture.getSize() != sf::Vector2u(LevelColumns * Cell, LevelRows * Cell)) {
        std::cerr << argv[3] << ": " << picture.getSize().x << " x " << picture.getSize().y
                  << " pixels; the level is " << LevelColumns * Cell << " x " << LevelRows * Cell << "\n";
        return 1;
    }
    const SpriteRecord* sprites[TileKindCount] = {};
    for (const SpriteRecord& record : sheet.records)
        for (int kind = 0; kind < TileKindCount; ++kind)
            if (record.name == TileNames[kind]) sprites[kind] = &record;

    int differing = 0;
    for (unsigned row = 0; row < LevelRows; ++row)
        for (unsigned column = 0; column < LevelColumns; ++column) {
            const std::uint8_t kind = level.tiles[column + LevelColumns * row];
            const SpriteRecord* sprite = kind < TileKindCount ? sprites[kind] : nullptr;
            if (sameCell(picture, column * Cell, row * Cell, &tiles, sprite)) continue;
            if (++differing <= 20)
                std::cerr << "cell (" << column << ", " << row << "), kind " << int{kind} << ", differs\n";
        }
    std::cout << LevelCells - differing << " of " << LevelCells << " cells alike\n";
    return differing == 0 ? 0 : 1;
}
