// Builds the bitmap font from its glyph drawings.
//
//   make_font <glyphs.txt> <output folder>
//
// Writes Font.png, an atlas of 8 x 8 cells, 16 per row, white ink on a
// transparent background, and Font.txt with one five-line record per glyph:
// the character, its atlas cell (code - 32), the cell's left and top pixel in
// the atlas, and its advance (the width of its ink). Printable ASCII (32 to
// 126) and the game's symbols after it, 127 (full heart), 128 (empty heart) and
// 129 (em dash), are accepted, and every one of those must be drawn.

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int cell = 8;
constexpr int columns = 16;
constexpr int firstCode = 32;
constexpr int lastCode = 129;
constexpr int glyphCount = lastCode - firstCode + 1;
constexpr int rows = (glyphCount + columns - 1) / columns;

struct Glyph {
    bool defined = false;
    std::array<std::string, cell> rows;
    int advance = 0;
};

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
    std::cerr << path << ":" << line << ": " << what << "\n";
    std::exit(1);
}

// "glyph C" names the character itself; two or more digits give its code.
int parseCode(const std::string& token) {
    if (token.size() == 1) return static_cast<unsigned char>(token[0]);
    for (char ch : token)
        if (ch < '0' || ch > '9') return -1;
    return std::stoi(token);
}

std::array<Glyph, glyphCount> readGlyphs(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "cannot open");
    std::array<Glyph, glyphCount> glyphs;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == ';') continue;
        std::istringstream header(line);
        std::string word, token;
        int explicitAdvance = -1;
        header >> word >> token;
        if (word != "glyph" || token.empty()) fail(path, lineNo, "expected 'glyph C'");
        if (!(header >> explicitAdvance)) explicitAdvance = -1;
        const int code = parseCode(token);
        if (code < firstCode || code > lastCode) fail(path, lineNo, "character outside 32..129");
        Glyph& g = glyphs[code - firstCode];
        if (g.defined) fail(path, lineNo, "glyph drawn twice");
        g.defined = true;

        int right = 0, left = cell;
        for (int y = 0; y < cell; ++y) {
            if (!std::getline(in, line)) fail(path, lineNo, "glyph needs 8 rows");
            ++lineNo;
            if (line.size() > cell) fail(path, lineNo, "row wider than 8");
            for (std::size_t x = 0; x < line.size(); ++x) {
                if (line[x] == '#') {
                    right = std::max(right, static_cast<int>(x) + 1);
                    left = std::min(left, static_cast<int>(x));
                } else if (line[x] != '.') {
                    fail(path, lineNo, "rows hold only '#' and '.'");
                }
            }
            g.rows[y] = line + std::string(cell - line.size(), '.');
        }
        if (right > 0 && left != 0) fail(path, lineNo, "glyph must start in column 0");
        if (right == 0 && explicitAdvance < 0) fail(path, lineNo, "glyph without ink needs an advance");
        g.advance = explicitAdvance >= 0 ? explicitAdvance : right;
    }
    for (int i = 0; i < glyphCount; ++i)
        if (!glyphs[i].defined) fail(path, lineNo, "missing glyph for code " + std::to_string(i + firstCode));
    return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font <glyphs.txt> <output folder>\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string outDir = argv[2];
    const auto glyphs = readGlyphs(source);

    // Transparent white, so that a filtered lookup never darkens the edges.
    sf::Image atlas;
    atlas.create(columns * cell, rows * cell, sf::Color(255, 255, 255, 0));
    std::ofstream metrics(outDir + "/Font.txt", std::ios::binary);
    for (int i = 0; i < glyphCount; ++i) {
        const int cellX = (i % columns) * cell;
        const int cellY = (i / columns) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if (glyphs[i].rows[y][x] == '#') atlas.setPixel(cellX + x, cellY + y, sf::Color::White);
        // No line feed after the last record: the reader would take it as one
        // more, empty record.
        metrics << static_cast<char>(i + firstCode) << "\n"
                << i << "\n"
                << cellX << "\n"
                << cellY << "\n"
                << glyphs[i].advance << (i + 1 < glyphCount ? "\n" : "");
    }
    if (!metrics) {
        std::cerr << "cannot write " << outDir << "/Font.txt\n";
        return 1;
    }
    if (!atlas.saveToFile(outDir + "/Font.png")) return 1;
    std::cout << "font: " << glyphCount << " glyphs, " << columns * cell << "x" << rows * cell << "\n";
    return 0;
}
