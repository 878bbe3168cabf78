#pragma once

#include "app/editor/Tool.h"

// The fill: a press fills the area of the pressed cell's kind (empty included) that steps to
// the four neighbours reach, with the brush, as one edit (TileShapes.h).
class FillTool : public Tool {
public:
    using Tool::Tool;
    void press(const ToolPoint& at) override;
    const char* name() const override { return "fill"; }
    const char* hint() const override { return "Left-click fill"; }
};
