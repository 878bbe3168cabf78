#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "scene/GSprite.h"
#include "world/TileGrid.h"

class GHandler;

// A tile grid seen from far away: a few quads (bands of rows) sharing one texture that
// holds a texel per cell, the average colour of that kind's tile art (transparent where no
// tile is drawn). Where a cell covers a few window pixels its art cannot be made out, and
// rasterising a quad per run would cost far more. The texture is uploaded again only when
// the tiles or the tile sprites differ from what it was made from.
class TileOverview {
public:
    // Rows per quad; at under 4 window pixels a cell, a band stays under 32 pixels tall.
    static constexpr std::uint32_t BandRows = 8;

    TileOverview() = default;
    TileOverview(const TileOverview&) = delete;
    TileOverview& operator=(const TileOverview&) = delete;
    // Gives the texture slot back to the renderer it came from.
    ~TileOverview();

    // Draws `grid` as cells of `cellSize` from the local origin, kinds below `drawableKinds`
    // looking like their entries in `sprites`.
    void draw(GHandler& handler, const TileGrid& grid, const std::vector<GSprite>& sprites,
              std::size_t drawableKinds, float cellSize);

    // The texture as last uploaded: RGBA, a texel per cell, rows from the top.
    const std::vector<unsigned char>& texels() const { return rgba; }
    int textureSlot() const { return slot; }

private:
    // What a kind's colour is made from; the colour is worked out again when this differs.
    struct Look {
        int slot = -1;
        glm::vec3 uvMin{0.f};
        float vMax = 0.f;
        glm::vec4 colour{0.f};
        glm::vec3 slotSize{0.f};
        bool operator==(const Look& o) const {
            return slot == o.slot && uvMin == o.uvMin && vMax == o.vMax && colour == o.colour &&
                   slotSize == o.slotSize;
        }
    };
    // True when the palette changed.
    bool updatePalette(GHandler& handler, const std::vector<GSprite>& sprites, std::size_t drawableKinds);
    void fillTexels(const TileGrid& grid);

    GHandler* owner = nullptr;  // the renderer the slot was taken from
    int slot = -1;
    std::uint32_t columns = 0, rows = 0;   // of the slot's texture
    std::vector<std::uint8_t> shownTiles;  // the grid the texture was made from
    std::vector<Look> looks;
    std::vector<glm::u8vec4> palette;  // by kind
    std::vector<unsigned char> rgba;
    std::vector<unsigned char> art;  // scratch for reading tile art back
};
