#include "ui/GText.h"

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <sstream>

#include "render/GHandler.h"
#include "support/SFile.h"
#include "support/StringHelpers.h"

Glyph glyphTable[GlyphPages * GlyphsPerPage];

namespace {

// Unscaled pixels: every glyph covers a full 8 x 8 atlas cell; lines are 9 apart.
constexpr float CellSize = 8.f;
constexpr float LineHeight = 9.f;
// Pixels per character assumed by the line-break estimate.
constexpr float EstimatedCharWidth = 5.f;
// Texture coordinates stay this far inside the cell's edges.
constexpr float CellInset = 0.02f;

// Like text-mode reading on every platform: a CRLF line ends before its carriage return.
bool readLine(std::istream& in, std::string& line) {
    const bool got = static_cast<bool>(std::getline(in, line));
    if (!got) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return got;
}

float readNumberLine(std::istream& in, std::string& line) {
    readLine(in, line);
    // The string ends in a zero byte, so strtof cannot read past it.
    return std::strtof(line.c_str(), nullptr);
}

// The em dash's UTF-8 bytes, drawn with the font's own dash glyph.
constexpr char EmDash[] = "\xE2\x80\x94";
constexpr unsigned char EmDashGlyph = 129;

// The glyph for the character at `at` in `word`, moving `at` past it: one byte, or the
// three of an em dash.
unsigned char nextGlyph(const std::string& word, std::size_t& at) {
    if (word.compare(at, 3, EmDash) == 0) {
        at += 3;
        return EmDashGlyph;
    }
    return static_cast<unsigned char>(word[at++]);
}

}  // namespace

std::size_t glyphIndex(int page, unsigned char c) {
    const int p = std::clamp(page, 0, GlyphPages - 1);
    return static_cast<std::size_t>(p) * GlyphsPerPage + c % GlyphsPerPage;
}

void readGlyphMetrics(std::istream& in, int page) {
    std::string line;
    // The end test comes only before a record, so a final newline makes one more
    // (all-zero) record for code 0.
    while (in.good()) {
        readLine(in, line);
        const unsigned char c = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
        Glyph g;
        g.layer = readNumberLine(in, line);
        g.spare1 = readNumberLine(in, line);
        g.spare2 = readNumberLine(in, line);
        g.advance = readNumberLine(in, line);
        glyphTable[glyphIndex(page, c)] = g;
    }
}

GText::GText(int slot) : fontSlot(slot) {}

void GText::loadGlyphs(const std::string& path) {
    SFile file;
    if (!file.openForReading(path)) {
        reportUnreadable(path, file.lastError());
        return;
    }
    std::istringstream in(file.contents());
    readGlyphMetrics(in, fontPage);
}

void GText::setText(const std::string& s) {
    words = splitToVector(s, " ");
}

std::string GText::getText() const {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += ' ';
        text += words[i];
    }
    return text;
}

int GText::characterCount() const {
    int count = -1;
    for (const std::string& w : words) count += static_cast<int>(w.size()) + 1;
    return count;
}

void GText::draw(GHandler& handler) {
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    drawShape(handler);
}

void GText::drawShape(GHandler& handler) {
    layoutText(handler, true);
}

void GText::layoutText(GHandler& handler, bool emit) {
    const float s = textScale;
    if (emit) handler.translate(position.x, position.y, position.z);
    handler.bindTextureSlot(fontSlot);
    width = 0.f;
    height = 0.f;
    float x = 0.f, y = 0.f;
    bool pendingSpace = false;
    const float spaceAdvance = glyphTable[glyphIndex(fontPage, ' ')].advance;

    for (const std::string& word : words) {
        if (s * (EstimatedCharWidth * static_cast<float>(word.size()) + x + 1.f) > wrapWidth) {
            x = 0.f;
            y += LineHeight;
            height = (y + LineHeight) * s;
            pendingSpace = false;
        }
        for (std::size_t at = 0; at < word.size();) {
            const unsigned char ch = nextGlyph(word, at);
            if (pendingSpace || ch == ' ') {
                x += spaceAdvance;
                pendingSpace = false;
            }
            if (ch == '\n') {
                x = 0.f;
                y += LineHeight;
                continue;
            }
            if (ch == ' ' || ch == '\r') continue;
            const Glyph& g = glyphTable[glyphIndex(fontPage, ch)];
            if (emit) {
                const float left = x * s, top = y * s;
                const float right = (x + CellSize) * s, bottom = (y + CellSize) * s;
                const float lo = CellInset, hi = 1.f - CellInset;
                for (const auto& c : QuadCorners) {
                    handler.setTexCoord(c[0] ? hi : lo, c[1] ? hi : lo, g.layer);
                    handler.addVertex(c[0] ? right : left, c[1] ? bottom : top, 0.f);
                }
            }
            x += g.advance + 1.f;
            if (s * x > width) width = s * x;
        }
        pendingSpace = true;
    }

    if (emit) handler.translate(-position.x, -position.y, -position.z);
}
