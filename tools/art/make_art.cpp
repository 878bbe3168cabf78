// Builds sprite sheets (image + .sprt) from pixel maps.
//
//   make_art <palette.txt> <output folder> <sheet.txt> [sheet.txt...]
//
// palette.txt: lines "C RRGGBB" or "C RRGGBBAA", one character C per colour;
// '.' is always transparent. Lines starting with ';' are comments.
//
// A sheet file:
//   sheet NAME WIDTH HEIGHT CELLW CELLH   writes NAME.png and NAME.sprt;
//                                         CELLW CELLH 0 0 = image used whole
//   sprite NAME X Y                        then the sprite's pixel rows, up to
//                                         the next blank line; its size is
//                                         the rows' width and count
// In a cut sheet every sprite must lie inside one cell of the top row: the
// sheet loader numbers only those cells the way the texture array does.

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Sprite {
    std::string name;
    int x = 0, y = 0;
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

struct Sheet {
    std::string name;
    int width = 0, height = 0, cellW = 0, cellH = 0;
    std::vector<Sprite> sprites;
};

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
    std::cerr << path << ":" << line << ": " << what << "\n";
    std::exit(1);
}

bool ignorable(const std::string& line) { return line.empty() || line[0] == ';'; }

std::map<char, sf::Color> readPalette(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "cannot open");
    std::map<char, sf::Color> palette{{'.', sf::Color(0, 0, 0, 0)}};
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (ignorable(line)) continue;
        std::istringstream words(line);
        std::string key, hex;
        words >> key >> hex;
        if (key.size() != 1 || key == "." || key == ";" || (hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            fail(path, lineNo, "expected 'C RRGGBB[AA]'");
        if (palette.count(key[0])) fail(path, lineNo, "colour defined twice");
        const unsigned long v = std::stoul(hex, nullptr, 16);
        palette[key[0]] = hex.size() == 6
                              ? sf::Color((v >> 16) & 255, (v >> 8) & 255, v & 255)
                              : sf::Color((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
    }
    return palette;
}

Sheet readSheet(const std::string& path, const std::map<char, sf::Color>& palette) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "cannot open");
    Sheet sheet;
    std::string line;
    int lineNo = 0;
    Sprite* current = nullptr;
    while (std::getline(in, line)) {
        ++lineNo;
        if (current && !line.empty() && line[0] != ';' && line.find(' ') == std::string::npos) {
            for (char ch : line)
                if (!palette.count(ch)) fail(path, lineNo, std::string("colour '") + ch + "' not in palette");
            if (!current->rows.empty() && line.size() != current->rows[0].size())
                fail(path, lineNo, "rows of a sprite differ in width");
            current->rows.push_back(line);
            continue;
        }
        current = nullptr;
        if (ignorable(line)) continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "sheet") {
            if (!(words >> sheet.name >> sheet.width >> sheet.height >> sheet.cellW >> sheet.cellH) ||
                sheet.width <= 0 || sheet.height <= 0 || sheet.cellW < 0 || sheet.cellH < 0 ||
                (sheet.cellW == 0) != (sheet.cellH == 0))
                fail(path, lineNo, "expected 'sheet NAME WIDTH HEIGHT CELLW CELLH'");
        } else if (word == "sprite") {
            Sprite s;
            if (!(words >> s.name >> s.x >> s.y)) fail(path, lineNo, "expected 'sprite NAME X Y'");
            sheet.sprites.push_back(s);
            current = &sheet.sprites.back();
        } else {
            fail(path, lineNo, "unknown line");
        }
    }
    if (sheet.name.empty()) fail(path, lineNo, "no 'sheet' line");
    return sheet;
}

// Rectangles must fit the image, not overlap, and in a cut sheet sit in one
// top-row cell each.
void check(const Sheet& sheet, const std::string& path) {
    for (std::size_t i = 0; i < sheet.sprites.size(); ++i) {
        const Sprite& s = sheet.sprites[i];
        const std::string where = "sprite " + s.name + ": ";
        if (s.height() == 0) fail(path, 0, where + "has no pixel rows");
        if (s.x < 0 || s.y < 0 || s.x + s.width() > sheet.width || s.y + s.height() > sheet.height)
            fail(path, 0, where + "outside the image");
        if (sheet.cellW > 0 &&
            (s.y + s.height() > sheet.cellH || s.x / sheet.cellW != (s.x + s.width() - 1) / sheet.cellW))
            fail(path, 0, where + "must lie inside one cell of the top row");
        for (std::size_t j = 0; j < i; ++j) {
            const Sprite& o = sheet.sprites[j];
            if (s.x < o.x + o.width() && o.x < s.x + s.width() && s.y < o.y + o.height() &&
                o.y < s.y + s.height())
                fail(path, 0, where + "overlaps " + o.name);
        }
    }
}

bool write(const Sheet& sheet, const std::map<char, sf::Color>& palette, const std::string& outDir) {
    sf::Image image;
    image.create(sheet.width, sheet.height, sf::Color(0, 0, 0, 0));
    const std::string imageName = sheet.name + ".png";
    std::ofstream sprt(outDir + "/" + sheet.name + ".sprt", std::ios::binary);
    sprt << sheet.cellW << "\n" << sheet.cellH << "\n" << imageName << "\n";
    for (const Sprite& s : sheet.sprites) {
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                image.setPixel(s.x + x, s.y + y, palette.at(s.rows[y][x]));
        sprt << s.name << "\n" << s.x << "\n" << s.y << "\n"
             << s.x + s.width() << "\n" << s.y + s.height() << "\n";
    }
    if (!sprt) {
        std::cerr << "cannot write " << sheet.name << ".sprt\n";
        return false;
    }
    std::cout << "art: " << sheet.name << " " << sheet.sprites.size() << " sprites\n";
    return image.saveToFile(outDir + "/" + imageName);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: make_art <palette.txt> <output folder> <sheet.txt> [sheet.txt...]\n";
        return 2;
    }
    const auto palette = readPalette(argv[1]);
    for (int i = 3; i < argc; ++i) {
        const Sheet sheet = readSheet(argv[i], palette);
        check(sheet, argv[i]);
        if (!write(sheet, palette, argv[2])) return 1;
    }
    return 0;
}
