#pragma once

#include <glm/vec2.hpp>

#include "app/editor/RegionOverlay.h"
#include "app/editor/RegionState.h"
#include "app/editor/Tool.h"

class GTileMap;

// Regions of the level: the selection the select tool drags out, copy and cut (also onto the
// system clipboard as text), a paste that follows the cursor until a click places it, and
// flip. Cut, paste and flip are one edit each through the session.
class Regions {
public:
    // `tilesShown` draws the edited level's tiles: a paste's preview borrows its sprites.
    Regions(ToolContext& context, const GTileMap& tilesShown);

    void copySelection(bool cut);
    void startPaste();
    void flip();
    // Escape: drops the paste waiting to be placed, or else the selection. False when there
    // was neither.
    bool cancel();

    // The left button's tool while a paste waits to be placed; null otherwise.
    Tool* pasteTool() { return state.pasting ? &paste : nullptr; }
    Tool& selectTool() { return select; }
    const RegionState& regionState() const { return state; }
    // Follows the view and the cursor's cell for the overlay.
    void show(const EditorView& view, glm::ivec2 cursorCell);

    RegionOverlay overlay;  // layer 4, over the editor's overlay: the selection and the paste

private:
    // The select tool: a drag from corner to corner selects the cells between (cut to the level).
    class SelectTool : public Tool {
    public:
        SelectTool(ToolContext& with, Regions& owner) : Tool(with), regions(owner) {}
        void press(const ToolPoint& at) override;
        void drag(const ToolPoint& at) override;
        void release(const ToolPoint& at) override;
        const char* name() const override { return "select"; }
        const char* hint() const override { return "Left-drag select"; }
        bool laysBrush() const override { return false; }

    private:
        Regions& regions;
    };
    // A waiting paste: a click places it with its top-left cell at the clicked one.
    class PasteTool : public Tool {
    public:
        PasteTool(ToolContext& with, Regions& owner) : Tool(with), regions(owner) {}
        void press(const ToolPoint& at) override { regions.place(at.cell); }
        const char* name() const override { return "paste"; }
        const char* hint() const override { return "Left-click place"; }
        bool laysBrush() const override { return false; }

    private:
        Regions& regions;
    };

    void place(glm::ivec2 corner);
    // Commits a region's placement as one step.
    void commit(RegionPlacement placed, EditKind kind, const LevelRegion& region);

    ToolContext& context;
    const GTileMap& tilesShown;
    RegionState state;
    SelectTool select{context, *this};
    PasteTool paste{context, *this};
};
