#pragma once

#include <string>
#include <vector>

#include "scene/GSprite.h"

// One named rectangle of a sprite sheet, in image pixels. The corners may be given in
// either order; a reversed pair mirrors the texture.
struct SpriteRecord {
    std::string name;
    float x0 = 0.f, y0 = 0.f;
    float x1 = 0.f, y1 = 0.f;
};

// A ".sprt" sheet as text: cell width, cell height, image file name, then five lines per
// sprite (name, x0, y0, x1, y1). Lines break at any run of '\n' and '\r'; numbers are read
// with atof, so a line that is not a number reads as 0.
struct SpriteSheet {
    bool complete = false;  // false when the text has fewer than the three header lines
    float cellWidth = 0.f;  // pixels; 0 = image used whole
    float cellHeight = 0.f;
    std::string imageName;
    std::vector<SpriteRecord> records;  // a trailing group of one to four lines is dropped
};

// Where a sheet's image ended up in the renderer.
struct SheetTexture {
    int slot = -1;
    int cellWidth = 0;  // both non-zero: the image is cut into cells, one layer each
    int cellHeight = 0;
    float texWidth = 1.f;  // pixels: the cell size of a cut image, the image size of a whole one
    float texHeight = 1.f;
    int columns = 0;  // cells per image row of a cut image
};

// No file access and no GL: safe on any text.
SpriteSheet parseSpriteSheet(const std::string& text);

// A sheet's cell size as the renderer takes it: truncated toward zero, and 0 (whole
// image) for anything below one pixel, not a number, or beyond any texture size.
int sheetCellSize(float value);

// The sprite of one record. Whole image: layer -1 and corners as fractions of the image.
// Cut image: the layer is the cell holding the rectangle's top-left corner, and both
// corners are measured from that cell's top-left, as fractions of a cell.
GSprite sheetSprite(const SpriteRecord& record, const SheetTexture& texture);
