// Builds the bitmap font from its glyph drawings.
//
//   make_font <glyphs.txt> <output folder>
//
// Writes Font.png, an atlas of 8 x 8 cells, 16 per row, white ink on a
// transparent background, and Font.txt with one five-line record per glyph:
// the character, its atlas cell (code - 32), the cell's left and top pixel in
// the atlas, and its advance (the width of its ink). Printable ASCII (32 to
// 126) and the game's symbols after it, 127 (full heart), 128 (empty heart) and
// 129 (em dash), must all be drawn; further symbols up to 254 (183, the middle
// dot between a level's number and name) may be, and take the cells after 129
// in the order of their codes.

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int cell = 8;
constexpr int columns = 16;
constexpr int firstCode = 32;
constexpr int lastCode = 129;    // every code up to this one is drawn
constexpr int lastSymbol = 254;  // further symbols may be drawn up to this one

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

// Every glyph drawn, by code.
std::map<int, Glyph> readGlyphs(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "cannot open");
    std::map<int, Glyph> glyphs;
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
        if (code < firstCode || code > lastSymbol) fail(path, lineNo, "character outside 32..254");
        Glyph& g = glyphs[code];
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
    for (int code = firstCode; code <= lastCode; ++code)
        if (!glyphs[code].defined) fail(path, lineNo, "missing glyph for code " + std::to_string(code));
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
    const int glyphCount = static_cast<int>(glyphs.size());
    const int rows = (glyphCount + columns - 1) / columns;

    // Transparent white, so that a filtered lookup never darkens the edges.
    sf::Image atlas;
    atlas.create(columns * cell, rows * cell, sf::Color(255, 255, 255, 0));
    std::ofstream metrics(outDir + "/Font.txt", std::ios::binary);
    int i = 0;  // the atlas cell: code - 32 up to 129, then the symbols in order
    for (const auto& [code, glyph] : glyphs) {
        const int cellX = (i % columns) * cell;
        const int cellY = (i / columns) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if (glyph.rows[y][x] == '#') atlas.setPixel(cellX + x, cellY + y, sf::Color::White);
        // No line feed after the last record: the reader would take it as one
        // more, empty record.
        metrics << static_cast<char>(code) << "\n"
                << i << "\n"
                << cellX << "\n"
                << cellY << "\n"
                << glyph.advance << (i + 1 < glyphCount ? "\n" : "");
        ++i;
    }
    if (!metrics) {
        std::cerr << "cannot write " << outDir << "/Font.txt\n";
        return 1;
    }
    if (!atlas.saveToFile(outDir + "/Font.png")) return 1;
    std::cout << "font: " << glyphCount << " glyphs, " << columns * cell << "x" << rows * cell << "\n";
    return 0;
}
