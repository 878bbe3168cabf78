/*
 * Shrinks a tile grid to one texture and draws it as bands of textured quads. A draw call takes a
 * slot once, recreates the texture when the grid's dimensions change, refreshes the palette,
 * rewrites the texels from it and then emits the vertices. The order matters, since the texels are
 * looked up in the palette and the quads sample the slot. The remembered looks and tile bytes
 * decide whether the read-back and the upload run again.
 */
#include "scene/TileOverview.h"

#include <algorithm>
#include <cmath>

#include "render/GHandler.h"

namespace {

// The average of the texels in rows [top, bottom) of one layer, colour weighted by alpha so
// that transparent texels add nothing but transparency.
glm::vec4 averageColour(const std::vector<unsigned char>& art, glm::ivec3 size, int layer, int top,
                        int bottom) {
    // Clamping keeps the row pointer below inside the layer; a range left empty or reversed counts
    // as fully transparent.
    top = std::max(top, 0);
    bottom = std::min(bottom, size.y);
    if (layer < 0 || layer >= size.z || bottom <= top || size.x <= 0) return glm::vec4(0.f);
    glm::dvec3 colourSum(0.0);
    double alphaSum = 0.0;
    for (int y = top; y < bottom; ++y) {
        // Layers lie one after another, four bytes a texel: with 16 by 16 layers, layer 2, row 3
        // starts at texel (2 * 16 + 3) * 16 = 560, byte 2240.
        const unsigned char* p = art.data() + ((static_cast<std::size_t>(layer) * size.y + y) * size.x) * 4;
        for (int x = 0; x < size.x; ++x, p += 4) {
            const double a = p[3] / 255.0;
            colourSum += glm::dvec3(p[0], p[1], p[2]) / 255.0 * a;
            alphaSum += a;
        }
    }
    // Nothing visible was summed, and dividing by the alpha sum would give NaNs.
    if (alphaSum <= 0.0) return glm::vec4(0.f);
    // Colour is divided by the alpha sum but alpha by the texel count: one opaque red texel beside
    // one clear texel gives pure red at alpha 0.5.
    const double texels = static_cast<double>(bottom - top) * size.x;
    return glm::vec4(glm::vec3(colourSum / alphaSum), static_cast<float>(alphaSum / texels));
}

glm::u8vec4 toBytes(glm::vec4 c) {
    // Rounding turns 0.25 into 64 (from 63.75) where a plain conversion would give 63; the clamp
    // keeps a bright sprite colour within a byte.
    const glm::vec4 b = glm::round(glm::clamp(c, 0.f, 1.f) * 255.f);
    return glm::u8vec4(b);
}

}  // namespace

TileOverview::~TileOverview() {
    // The owner is set only once a slot was obtained, so null means there is nothing to free. The
    // renderer must outlive this object.
    if (owner) owner->freeTextureSlot(slot);
}

bool TileOverview::updatePalette(GHandler& handler, const std::vector<GSprite>& sprites,
                                 std::size_t drawableKinds) {
    const std::size_t kinds = std::min(drawableKinds, sprites.size());
    bool same = looks.size() == kinds;
    for (std::size_t kind = 0; same && kind < kinds; ++kind) {
        const GSprite& s = sprites[kind];
        // uvMax.x and uvMax.z play no part in the average, so a change to them alone does not
        // cause a read-back.
        same =
            looks[kind] == Look{s.texSlot, s.uvMin, s.uvMax.y, s.colour, handler.textureSlotSize(s.texSlot)};
    }
    if (same) return false;
    looks.resize(kinds);
    palette.assign(kinds, glm::u8vec4(0));
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        const GSprite& s = sprites[kind];
        Look& look = looks[kind];
        look = {s.texSlot, s.uvMin, s.uvMax.y, s.colour, handler.textureSlotSize(s.texSlot)};
        glm::vec4 average(1.f);  // untextured: the colour alone
        if (GHandler::validSlot(s.texSlot)) {
            handler.readTextureSlot(s.texSlot, art);
            // Rows are widened outward to whole texels: v from 0.25 to 0.6 of 32 rows is 8 to
            // 19.2, so rows 8 up to but not including 20. A whole image's layer of -1 becomes
            // layer 0.
            const glm::ivec3 size(look.slotSize);
            // A run repeats the slot's whole width per cell; down, the sprite's share shows.
            average = averageColour(art, size, static_cast<int>(std::max(s.uvMin.z, 0.f)),
                                    static_cast<int>(std::floor(s.uvMin.y * size.y)),
                                    static_cast<int>(std::ceil(s.uvMax.y * size.y)));
        }
        palette[kind] = toBytes(average * s.colour);
    }
    return true;
}

void TileOverview::fillTexels(const TileGrid& grid) {
    shownTiles = grid.tiles;
    rgba.resize(shownTiles.size() * 4);
    for (std::size_t i = 0; i < shownTiles.size(); ++i) {
        const std::uint8_t kind = shownTiles[i];
        // Kinds past the palette's end are the ones not drawn, and stay transparent.
        const glm::u8vec4 c = kind < palette.size() ? palette[kind] : glm::u8vec4(0);
        std::copy(&c[0], &c[0] + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
    }
}

void TileOverview::draw(GHandler& handler, const TileGrid& grid, const std::vector<GSprite>& sprites,
                        std::size_t drawableKinds, float cellSize) {
    // The upload reads columns * rows texels from a buffer sized by the tile count, so the two
    // must agree. The product is widened first so that it cannot wrap at 32 bits.
    if (grid.columns == 0 || grid.rows == 0 || grid.tiles.size() != std::size_t{grid.columns} * grid.rows)
        return;
    if (!owner) {
        slot = handler.allocateTextureSlot();
        // The owner stays null here, so the next draw tries again.
        if (slot < 0) return;
        owner = &handler;
    }
    // New dimensions force an upload even when the tile bytes match, as a 2 by 6 and a 3 by 4 grid
    // of one kind do.
    const bool resized = columns != grid.columns || rows != grid.rows;
    if (resized) {
        handler.createWhiteTextureSlot(slot, static_cast<int>(grid.columns), static_cast<int>(grid.rows), 1);
        columns = grid.columns;
        rows = grid.rows;
    }
    // Comparing the kept copy (a byte per cell) catches every way the grid is written.
    if (updatePalette(handler, sprites, drawableKinds) || resized || shownTiles != grid.tiles) {
        // updatePalette comes first in the condition so that short-circuiting never skips it;
        // otherwise these texels could take stale colours.
        fillTexels(grid);
        handler.updateTextureSlotRegion(slot, 0, glm::vec2(0.f), glm::vec2(columns, rows), rgba.data());
    }

    const float w = static_cast<float>(columns) * cellSize;
    handler.bindTextureSlot(slot);
    handler.setDrawColor(1.f, 1.f, 1.f, 1.f);
    // Drawn in bands of rows, each well under 64 window pixels tall: llvmpipe crashed shading
    // a triangle that covers whole 64-pixel tiles while a primitives query was active.
    for (std::uint32_t top = 0; top < rows; top += BandRows) {
        // The last band may be shorter: 20 rows give bands 0-8, 8-16 and 16-20.
        const std::uint32_t bottom = std::min(top + BandRows, rows);
        const float y0 = static_cast<float>(top) * cellSize, y1 = static_cast<float>(bottom) * cellSize;
        const float v0 = static_cast<float>(top) / static_cast<float>(rows);
        const float v1 = static_cast<float>(bottom) / static_cast<float>(rows);
        // Two counter-clockwise triangles, as a sprite's: x, y, u, v.
        const glm::vec4 corners[] = {{w, y0, 1.f, v0}, {0.f, y0, 0.f, v0}, {0.f, y1, 0.f, v1},
                                     {w, y0, 1.f, v0}, {0.f, y1, 0.f, v1}, {w, y1, 1.f, v1}};
        for (const glm::vec4& c : corners) {
            handler.setTexCoord(c.z, c.w, 0.f);
            handler.addVertex(c.x, c.y, -1.f);
        }
    }
}
