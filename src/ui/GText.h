#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "ui/GForm.h"

// Metrics of one character of the bitmap font, as read from "Font.txt".
struct Glyph {
    float layer = 0.f;    // atlas cell, used as the texture-array layer
    float spare1 = 0.f;   // kept from the file; the layout does not use it
    float spare2 = 0.f;   // kept from the file; the layout does not use it
    float advance = 0.f;  // pixels; the next glyph starts advance + 1 further right
};

constexpr int GlyphPages = 4;
constexpr int GlyphsPerPage = 255;

// Every text's metrics: page p, character c is entry p * 255 + c. All zero at start.
extern Glyph glyphTable[GlyphPages * GlyphsPerPage];

// The entry of byte `c` in `page`. Bytes count as unsigned, so 128..254 have entries of
// their own; 255, for which a 255-entry page has no room, reads entry 0. A page outside
// 0..3 is clamped. Never leaves glyphTable.
std::size_t glyphIndex(int page, unsigned char c);

// Reads five-line glyph records (character, layer, two kept numbers, advance) from `in`
// into `page`; see GText::loadGlyphs. Entries the input does not mention keep their values.
void readGlyphMetrics(std::istream& in, int page);

// A string drawn with the bitmap font (8 x 8 atlas cells in texture slot fontSlot), laid
// out afresh on every draw, a glyph per byte, but for the em dash's three UTF-8 bytes, which
// draw as the font's glyph 129. Lines break before a word that would end beyond wrapWidth;
// width and height are updated from each layout. Draws no quad and no children.
class GText : public GForm {
public:
    explicit GText(int fontSlot);

    // Fills page fontPage of glyphTable from a metrics file; a file that cannot be opened
    // changes nothing. Each record is five lines: the character (first byte; an empty line is
    // code 0), then four numbers read like strtof (leading blanks skipped, a line without a
    // number gives 0): layer, two kept values, advance. A trailing newline after the last
    // record stores one all-zero record for code 0.
    void loadGlyphs(const std::string& path);

    // Words are the pieces between spaces; runs of spaces make no empty words.
    void setText(const std::string& s);
    // The words joined by single spaces.
    std::string getText() const;
    // Length of getText(), or -1 when there are no words.
    int characterCount() const;

    void draw(GHandler& handler) override;
    void drawShape(GHandler& handler) override;
    // Lays the text out, updating width and height; emit: also emit the glyph quads.
    void layoutText(GHandler& handler, bool emit);

    float wrapWidth = std::numeric_limits<float>::infinity();  // scaled units
    int fontSlot;
    int fontPage = 0;
    std::vector<std::string> words;
    float textScale = 1.f;
};
