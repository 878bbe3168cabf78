// Answers questions about a frame grabbed from the game (frame_grab's PNG), for the
// end-to-end scripts:
//
//   frame_probe colours FRAME.png [X0 Y0 X1 Y1]
//       every colour of the frame (or of the rectangle from X0,Y0 up to but excluding X1,Y1)
//       as "RRGGBB count", most frequent first; then "size WIDTH HEIGHT" of the frame
//   frame_probe text FRAME.png Font.png Font.txt SCALE RRGGBB LINE
//       status 0 when the pixels of colour RRGGBB are LINE in the game's font at SCALE (the
//       game's pen rules: a glyph moves the pen by its advance plus one pixel, a space by the
//       space's advance), wherever it lies, but for at most one pixel in a hundred; else
//       status 1. Says how many pixels differ either way.
//   frame_probe same FRAME.png OTHER.png X0 Y0 X1 Y1
//       status 0 when the two frames hold the same pixels in the rectangle from X0,Y0 up to but
//       excluding X1,Y1; else status 1. Says how many differ.
#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

unsigned rgbOf(const sf::Color& c) {
    return (static_cast<unsigned>(c.r) << 16) | (static_cast<unsigned>(c.g) << 8) | c.b;
}

int colours(const sf::Image& frame, int argc, char** argv) {
    const auto size = frame.getSize();
    unsigned x0 = 0, y0 = 0, x1 = size.x, y1 = size.y;
    if (argc == 7) {
        x0 = static_cast<unsigned>(std::atoi(argv[3]));
        y0 = static_cast<unsigned>(std::atoi(argv[4]));
        x1 = std::min(size.x, static_cast<unsigned>(std::atoi(argv[5])));
        y1 = std::min(size.y, static_cast<unsigned>(std::atoi(argv[6])));
    }
    std::map<unsigned, long> counts;
    for (unsigned y = y0; y < y1; ++y)
        for (unsigned x = x0; x < x1; ++x) ++counts[rgbOf(frame.getPixel(x, y))];
    std::vector<std::pair<long, unsigned>> byCount;
    for (const auto& [rgb, n] : counts) byCount.emplace_back(n, rgb);
    std::sort(byCount.rbegin(), byCount.rend());
    for (const auto& [n, rgb] : byCount) std::printf("%06x %ld\n", rgb, n);
    std::printf("size %u %u\n", size.x, size.y);
    return 0;
}

// The pixels set in a mask, as (x, y).
using Mask = std::vector<std::pair<int, int>>;

// The mask moved so its set pixels' box starts at (0, 0), sorted, each pixel once.
Mask normalised(Mask mask) {
    if (mask.empty()) return mask;
    int left = mask[0].first, top = mask[0].second;
    for (const auto& [x, y] : mask) left = std::min(left, x), top = std::min(top, y);
    for (auto& [x, y] : mask) x -= left, y -= top;
    std::sort(mask.begin(), mask.end());
    mask.erase(std::unique(mask.begin(), mask.end()), mask.end());  // glyph cells may overlap
    return mask;
}

int text(const sf::Image& frame, char** argv) {
    sf::Image atlas;
    if (!atlas.loadFromFile(argv[3])) return 2;
    // Font.txt: five lines a glyph: the character, its atlas layer, two unused, its advance.
    std::array<std::pair<int, int>, 256> glyphs{};  // layer, advance
    std::ifstream metrics(argv[4]);
    std::string lines[5];
    while (metrics) {
        for (auto& l : lines)
            if (!std::getline(metrics, l)) l.clear();
        const auto code = static_cast<unsigned char>(lines[0].empty() ? 0 : lines[0][0]);
        glyphs[code] = {std::atoi(lines[1].c_str()), std::atoi(lines[4].c_str())};
    }
    const int scale = std::atoi(argv[5]);
    const unsigned ink = static_cast<unsigned>(std::strtoul(argv[6], nullptr, 16));
    const std::string line = argv[7];

    const int columns = static_cast<int>(atlas.getSize().x) / 8;
    Mask expected;
    int pen = 0;
    for (const unsigned char ch : line) {
        const auto [layer, advance] = glyphs[ch];
        if (ch == ' ') {
            pen += advance;
            continue;
        }
        const unsigned cx = static_cast<unsigned>(layer % columns) * 8,
                       cy = static_cast<unsigned>(layer / columns) * 8;
        for (unsigned y = 0; y < 8; ++y)
            for (unsigned x = 0; x < 8; ++x)
                if (atlas.getPixel(cx + x, cy + y).a > 0)
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            expected.emplace_back((pen + static_cast<int>(x)) * scale + sx,
                                                  static_cast<int>(y) * scale + sy);
        pen += advance + 1;
    }
    Mask seen;
    for (unsigned y = 0; y < frame.getSize().y; ++y)
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            if (rgbOf(frame.getPixel(x, y)) == ink)
                seen.emplace_back(static_cast<int>(x), static_cast<int>(y));
    expected = normalised(expected);
    seen = normalised(seen);
    Mask differ;
    std::set_symmetric_difference(seen.begin(), seen.end(), expected.begin(), expected.end(),
                                  std::back_inserter(differ));
    std::printf("%zu pixels of %06x in the frame, %zu in \"%s\"; %zu differ\n", seen.size(), ink,
                expected.size(), line.c_str(), differ.size());
    // A few lone pixels where glyph cells overlap come out blended under multisampling;
    // another line differs in hundreds.
    return differ.size() * 100 <= expected.size() ? 0 : 1;
}

int same(const sf::Image& frame, char** argv) {
    sf::Image other;
    if (!other.loadFromFile(argv[3]) || other.getSize() != frame.getSize()) return 2;
    const auto size = frame.getSize();
    const unsigned x0 = static_cast<unsigned>(std::atoi(argv[4])),
                   y0 = static_cast<unsigned>(std::atoi(argv[5]));
    const unsigned x1 = std::min(size.x, static_cast<unsigned>(std::atoi(argv[6])));
    const unsigned y1 = std::min(size.y, static_cast<unsigned>(std::atoi(argv[7])));
    long differ = 0;
    for (unsigned y = y0; y < y1; ++y)
        for (unsigned x = x0; x < x1; ++x) differ += frame.getPixel(x, y) != other.getPixel(x, y);
    std::printf("%ld pixels differ\n", differ);
    return differ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    sf::Image frame;
    if ((what == "colours" && (argc == 3 || argc == 7)) || (what == "text" && argc == 8) ||
        (what == "same" && argc == 8)) {
        if (!frame.loadFromFile(argv[2])) return 2;
        if (what == "same") return same(frame, argv);
        return what == "colours" ? colours(frame, argc, argv) : text(frame, argv);
    }
    std::fprintf(stderr,
                 "usage: frame_probe colours FRAME.png [X0 Y0 X1 Y1]\n"
                 "       frame_probe text FRAME.png Font.png Font.txt SCALE RRGGBB LINE\n"
                 "       frame_probe same FRAME.png OTHER.png X0 Y0 X1 Y1\n");
    return 2;
}
