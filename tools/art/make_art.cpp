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
//   icon NAME SPRITE X Y BOX FILL EDGE SIZE...
//                                         writes NAMEsize.png for each SIZE: the
//                                         BOX x BOX square of SPRITE at (X, Y)
//                                         over a rounded tile of colour FILL
//                                         outlined in EDGE, scaled up by whole
//                                         pixels (every SIZE a multiple of BOX)
// In a cut sheet every sprite must lie inside one cell of the top row: the
// sheet loader numbers only those cells the way the texture array does.

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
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

struct Icon {
    std::string name, sprite;
    int x = 0, y = 0, box = 0;
    char fill = '.', edge = '.';
    std::vector<int> sizes;
};

struct Sheet {
    std::string name;
    int width = 0, height = 0, cellW = 0, cellH = 0;
    std::vector<Sprite> sprites;
    std::vector<Icon> icons;
};

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
    std::cerr << path << ":" << line << ": " << what << "\n";
    std::exit(1);
}

bool ignorable(const std::string& line) {
    return line.empty() || line[0] == ';';
}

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
        } else if (word == "icon") {
            Icon icon;
            if (!(words >> icon.name >> icon.sprite >> icon.x >> icon.y >> icon.box >> icon.fill >>
                  icon.edge) ||
                icon.box <= 0)
                fail(path, lineNo, "expected 'icon NAME SPRITE X Y BOX FILL EDGE SIZE...'");
            for (char ch : {icon.fill, icon.edge})
                if (!palette.count(ch)) fail(path, lineNo, std::string("colour '") + ch + "' not in palette");
            for (int size; words >> size;) {
                if (size <= 0 || size % icon.box != 0)
                    fail(path, lineNo, "icon sizes must be multiples of the box");
                icon.sizes.push_back(size);
            }
            if (!words.eof() || icon.sizes.empty()) fail(path, lineNo, "expected icon sizes");
            sheet.icons.push_back(icon);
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
            for (int x = 0; x < s.width(); ++x) image.setPixel(s.x + x, s.y + y, palette.at(s.rows[y][x]));
        sprt << s.name << "\n"
             << s.x << "\n"
             << s.y << "\n"
             << s.x + s.width() << "\n"
             << s.y + s.height() << "\n";
    }
    if (!sprt) {
        std::cerr << "cannot write " << sheet.name << ".sprt\n";
        return false;
    }
    std::cout << "art: " << sheet.name << " " << sheet.sprites.size() << " sprites\n";
    return image.saveToFile(outDir + "/" + imageName);
}

// The icon is drawn on a BOX x BOX grid first and only then scaled, so the tile's outline
// and rounded corners stay as crisp as the sprite's own pixels.
bool writeIcon(const Icon& icon, const Sheet& sheet, const std::map<char, sf::Color>& palette,
               const std::string& outDir, const std::string& path) {
    const Sprite* sprite = nullptr;
    for (const Sprite& s : sheet.sprites)
        if (s.name == icon.sprite) sprite = &s;
    if (!sprite) fail(path, 0, "icon " + icon.name + ": no sprite " + icon.sprite);

    const int n = icon.box;
    const int corner = n / 8;  // cut of each rounded corner, in grid pixels
    auto onTile = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= n || y >= n) return false;
        const int dx = std::min(x, n - 1 - x), dy = std::min(y, n - 1 - y);
        return dx + dy >= corner;
    };
    std::vector<char> grid(static_cast<std::size_t>(n * n), '.');
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            char& cell = grid[static_cast<std::size_t>(y * n + x)];
            if (onTile(x, y))
                cell = onTile(x - 1, y) && onTile(x + 1, y) && onTile(x, y - 1) && onTile(x, y + 1)
                           ? icon.fill
                           : icon.edge;
            const int sx = icon.x + x, sy = icon.y + y;
            if (sx >= 0 && sy >= 0 && sx < sprite->width() && sy < sprite->height() &&
                sprite->rows[sy][sx] != '.')
                cell = sprite->rows[sy][sx];
        }

    for (int size : icon.sizes) {
        const int scale = size / n;
        sf::Image image;
        image.create(size, size, sf::Color(0, 0, 0, 0));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.setPixel(x, y, palette.at(grid[static_cast<std::size_t>((y / scale) * n + x / scale)]));
        const std::string file = outDir + "/" + icon.name + std::to_string(size) + ".png";
        if (!image.saveToFile(file)) return false;
        std::cout << "art: " << icon.name << size << ".png\n";
    }
    return true;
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
        for (const Icon& icon : sheet.icons)
            if (!writeIcon(icon, sheet, palette, argv[2], argv[i])) return 1;
    }
    return 0;
}
