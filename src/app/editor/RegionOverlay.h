#pragma once

#include <vector>

#include "app/editor/EditorView.h"
#include "app/editor/RegionEdits.h"
#include "scene/GTileMap.h"
#include "ui/GElement.h"
#include "world/TileGrid.h"

// What the editor's regions draw over the level, in window pixels (render layer 4): the
// selection's outline, and the region about to be pasted, half transparent with its
// entities as boxes, at its corner cell. A steady frame allocates nothing; a new preview
// allocates once.
class RegionOverlay : public GElement {
public:
    RegionOverlay();

    void draw(GHandler& handler) override;
    // Takes no part in picking.
    void drawShape(GHandler& handler) override;

    // Shows `region` from now on; `tileSprites` (the world's, borrowed) is what its tiles look like.
    void setPreview(const LevelRegion& region, const std::vector<GSprite>& tileSprites);

    EditorView view;     // how the world is drawn in the window
    CellRect selection;  // outlined unless empty
    bool previewShown = false;
    glm::ivec2 previewCorner{0, 0};  // the preview's top-left cell

private:
    void rect(GHandler& handler, glm::vec2 at, glm::vec2 size);
    // A frame `thickness` pixels wide inside the rectangle.
    void frame(GHandler& handler, glm::vec2 at, glm::vec2 size, float thickness);

    TileGrid previewTiles;
    GTileMap previewMap{previewTiles};
    const std::vector<GSprite>* sourceSprites = nullptr;  // borrowed
    float spriteScale = 0.f;                              // the scale previewMap's sprites were made for
    std::vector<LevelRecord> previewEntities;             // offsets from the preview's corner
};
