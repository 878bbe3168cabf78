#pragma once

#include <cstdint>

#include "app/editor/EditorView.h"
#include "app/editor/TileShapes.h"
#include "ui/GElement.h"

// The rectangle tool's drag as it would land, drawn over the level in window pixels (render
// layer 4): a light veil over the cells it would lay (only its border when hollow), reddish
// for the eraser, and a dark outline around the part inside the level. Its size in cells
// goes on the editor's message line. Plain quads through the batcher; allocates nothing.
class RectanglePreview : public GElement {
public:
    RectanglePreview();

    void draw(GHandler& handler) override;
    // Takes no part in picking.
    void drawShape(GHandler& handler) override;

    EditorView view;                    // how the world is drawn in the window
    CellRect cells;                     // as dragged, possibly reaching outside the level
    CellRect level{{0, 0}, {255, 63}};  // the level's cells
    bool hollow = false;
    bool erasing = false;
};
