#pragma once

#include "app/editor/CellRect.h"
#include "app/editor/RectanglePreview.h"
#include "app/editor/Tool.h"

// The rectangle: a drag from the pressed cell to the released one lays the brush on the
// rectangle between them, filled, or hollow with Shift held at the release, as one edit.
// While dragging, `preview` shows it and the message line its size.
class RectangleTool : public Tool {
public:
    using Tool::Tool;
    void press(const ToolPoint& at) override;
    void drag(const ToolPoint& at) override;
    void release(const ToolPoint& at) override;
    const char* name() const override { return "rectangle"; }
    const char* hint() const override { return "Left-drag rectangle (Shift at release: hollow)"; }

    // Layer 4, window pixels; shown while dragging. Its view is set by whoever shows it.
    RectanglePreview preview;

private:
    glm::ivec2 from{0, 0};  // the cell the drag began on
    CellRect shown;         // the rectangle whose size the message line shows
};
