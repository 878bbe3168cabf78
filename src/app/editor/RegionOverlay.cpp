/*
 * Draws the waiting paste and the selection over the level from state that others set.
 * `setPreview` copies a region in and marks the scaled sprites as stale; `draw` remakes them when
 * the zoom differs, then draws the tiles, a light veil, the entity boxes and a frame. The
 * selection follows, with its own veil and frame. The sprite list given to `setPreview` is held by
 * pointer and must outlive its use here.
 */
#include "app/editor/RegionOverlay.h"

#include "render/GHandler.h"
#include "world/Entity.h"

namespace {

constexpr float PreviewAlpha = 0.5f;
constexpr float Edge = 2.f;                   // window pixels
constexpr glm::vec2 StinkHalfSize{6.f, 6.f};  // world pixels: about the cloud's drawn size

}  // namespace

RegionOverlay::RegionOverlay() {
    pickMode = 0;
    previewMap.pickMode = 0;
}

void RegionOverlay::drawShape(GHandler&) {}

void RegionOverlay::rect(GHandler& handler, glm::vec2 at, glm::vec2 size) {
    static constexpr float Corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : Corners) handler.addVertex(at.x + c[0] * size.x, at.y + c[1] * size.y, 0.f);
}

// The upright bars are shortened by the thickness at both ends, so translucent corners are not
// covered twice. For a 100 by 60 rectangle and thickness 2 they are 56 high and start 2 below the
// top.
void RegionOverlay::frame(GHandler& handler, glm::vec2 at, glm::vec2 size, float thickness) {
    rect(handler, at, {size.x, thickness});
    rect(handler, {at.x, at.y + size.y - thickness}, {size.x, thickness});
    rect(handler, {at.x, at.y + thickness}, {thickness, size.y - 2.f * thickness});
    rect(handler, {at.x + size.x - thickness, at.y + thickness}, {thickness, size.y - 2.f * thickness});
}

void RegionOverlay::setPreview(const LevelRegion& region, const std::vector<GSprite>& tileSprites) {
    previewTiles.columns = region.columns;
    previewTiles.rows = region.rows;
    previewTiles.tiles = region.tiles;
    previewEntities = region.entities;
    sourceSprites = &tileSprites;
    // No real zoom is 0, so the comparison in `draw` fails and the sprites are rebuilt, even if
    // the zoom has not changed.
    spriteScale = 0.f;  // made again at the next draw
}

void RegionOverlay::draw(GHandler& handler) {
    const float cellPixels = view.cellPixels();
    if (previewShown && sourceSprites) {
        // Exact float comparison is enough, since `spriteScale` is a plain copy of the scale last
        // used.
        if (spriteScale != view.scale) {
            // The preview's own copies: the world's sprites are stretched by the tile map's drawing.
            previewMap.tileSprites.resize(sourceSprites->size());
            for (std::size_t kind = 0; kind < sourceSprites->size(); ++kind) {
                GSprite& sprite = previewMap.tileSprites[kind];
                sprite.copyScaled((*sourceSprites)[kind], view.scale, false);
                sprite.setColour(1.f, 1.f, 1.f, PreviewAlpha);
            }
            spriteScale = view.scale;
        }
        // Taken anew at each draw, because both the view and the preview's corner cell can move
        // between frames.
        const glm::vec2 corner = view.cellCorner(previewCorner);
        previewMap.position = {corner.x, corner.y, 0.f};
        previewMap.draw(handler);

        handler.setTexCoord(-1.f, -1.f);  // untextured
        const glm::vec2 size(static_cast<float>(previewTiles.columns) * cellPixels,
                             static_cast<float>(previewTiles.rows) * cellPixels);
        handler.setDrawColor(1.f, 1.f, 1.f, 0.12f);
        rect(handler, corner, size);
        // Entity offsets are in world pixels, so they are added to the corner in world units and
        // converted to the window afterwards.
        const glm::vec2 regionCorner = glm::vec2(previewCorner) * TileSize;
        for (const LevelRecord& entity : previewEntities) {
            const bool hatman = entity.typeId == TypeHatman;
            const glm::vec2 half = hatman ? CharacterHalfSize : StinkHalfSize;
            if (hatman)
                handler.setDrawColor(0.75f, 0.2f, 0.2f, PreviewAlpha);
            else
                handler.setDrawColor(0.4f, 0.7f, 0.2f, PreviewAlpha);
            // The position is the entity's centre; half the size is taken off before the
            // conversion to get the top-left corner. A stink cloud of half size 6 at scale 2
            // becomes a box 24 window pixels wide.
            const glm::vec2 at = view.toWindow(regionCorner + entity.position - half);
            rect(handler, at, 2.f * half * view.scale);
        }
        handler.setDrawColor(0.95f, 0.8f, 0.2f, 0.9f);
        frame(handler, corner, size, Edge);
    }

    if (!selection.empty()) {
        // Set again here because the preview block above may not have run.
        handler.setTexCoord(-1.f, -1.f);
        const glm::vec2 corner = view.cellCorner(selection.min);
        const glm::vec2 size = glm::vec2(selection.size()) * cellPixels;
        handler.setDrawColor(0.2f, 0.6f, 1.f, 0.15f);
        rect(handler, corner, size);
        handler.setDrawColor(0.1f, 0.45f, 0.95f, 0.95f);
        frame(handler, corner, size, Edge);
    }
}
