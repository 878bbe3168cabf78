#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGBA picture in memory, read from and written to PNG through libpng's simple API:
// the level preview needs pixels only, so the tool links no graphics library with a GL
// context behind it.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(unsigned width, unsigned height, Rgba fill)
        : w(width), h(height), pixels(width * height, fill) {}

    // False, leaving the image empty, when the file is missing or not a PNG.
    bool load(const std::string& path);
    bool save(const std::string& path) const;

    unsigned width() const { return w; }
    unsigned height() const { return h; }
    Rgba at(unsigned x, unsigned y) const { return pixels[x + y * w]; }
    void set(unsigned x, unsigned y, Rgba c) { pixels[x + y * w] = c; }

private:
    unsigned w = 0, h = 0;
    std::vector<Rgba> pixels;  // row by row from the top
};
