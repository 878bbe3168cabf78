#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "app/ScreenLayout.h"
#include "app/editor/EditorView.h"
#include "ui/GElement.h"

// What the editor draws over the level, in window pixels (render layer 4): the level's edge
// (a line just outside it, and a dim over all that lies outside), the tile grid,
// the outline of the cursor's tile and the route check's answer, a dotted line along the
// route and a mark at its end. Plain quads through the batcher; allocates nothing.
class EditorOverlay : public GElement {
public:
    EditorOverlay();

    void draw(GHandler& handler) override;
    // Takes no part in picking.
    void drawShape(GHandler& handler) override;

    // How the world is drawn in the window (camera in whole world pixels, scale).
    EditorView view;
    glm::vec2 window{static_cast<float>(DesignWidth), static_cast<float>(DesignHeight)};  // pixels
    int columns = 256;
    int rows = 64;
    bool grid = false;
    bool outline = false;
    glm::ivec2 cursorCell{0, 0};
    // Route centres in world pixels, not owned; null: no route shown.
    const std::vector<glm::vec2>* route = nullptr;
    bool routeReachesWin = false;  // the dots' colour; the mark is a cross when false

private:
    // A rectangle in window pixels.
    void rect(GHandler& handler, float x, float y, float w, float h);
    void drawEdge(GHandler& handler);
    glm::vec2 toWindow(glm::vec2 world) const { return view.toWindow(world); }
};
