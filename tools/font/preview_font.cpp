// Renders sample lines with the generated font, for looking at it.
//
//   preview_font <Font.png> <Font.txt> <out.png> <line> [line...]
//
// Pen rules follow the game's text: each glyph moves the pen by its advance
// plus one pixel, a space by the space glyph's advance, lines are 9 pixels
// apart. Text is drawn dark on the game's cream menu colour, as the menus
// tint it.

#include <SFML/Graphics/Image.hpp>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Metrics {
    int layer = 0;
    int advance = 0;
};

std::array<Metrics, 256> readMetrics(const std::string& path) {
    std::array<Metrics, 256> table{};
    std::ifstream in(path);
    std::string lines[5];
    while (in) {
        for (auto& l : lines)
            if (!std::getline(in, l)) l.clear();
        const auto code = static_cast<unsigned char>(lines[0].empty() ? 0 : lines[0][0]);
        table[code] = {std::atoi(lines[1].c_str()), std::atoi(lines[4].c_str())};
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: preview_font <Font.png> <Font.txt> <out.png> <line> [line...]\n";
        return 2;
    }
    sf::Image atlas;
    if (!atlas.loadFromFile(argv[1])) return 1;
    const auto metrics = readMetrics(argv[2]);
    const int columns = static_cast<int>(atlas.getSize().x) / 8;
    const int cellRows = static_cast<int>(atlas.getSize().y) / 8;

    std::vector<std::string> text(argv + 4, argv + argc);
    const int width = 8 * 64, height = 9 * static_cast<int>(text.size()) + 4;
    sf::Image out;
    out.create(width, height, sf::Color(236, 238, 209));
    const sf::Color ink(40, 40, 60);
    for (std::size_t row = 0; row < text.size(); ++row) {
        int penX = 2;
        const int penY = 2 + 9 * static_cast<int>(row);
        for (unsigned char ch : text[row]) {
            const Metrics& g = metrics[ch];
            if (ch == ' ') {
                penX += g.advance;
                continue;
            }
            if (g.layer < 0 || g.layer >= columns * cellRows) continue;
            const int cx = (g.layer % columns) * 8, cy = (g.layer / columns) * 8;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (atlas.getPixel(cx + x, cy + y).a > 0 && penX + x < width)
                        out.setPixel(penX + x, penY + y, ink);
            penX += g.advance + 1;
        }
    }
    return out.saveToFile(argv[3]) ? 0 : 1;
}
