#pragma once

#include "app/editor/Tool.h"

// Jane dragged with the other button: she follows the cursor inside the level (a drag
// outside leaves her where it last was inside, said once) and the drag is one edit.
class PlayerDragTool : public Tool {
public:
    using Tool::Tool;
    void press(const ToolPoint& at) override;
    void drag(const ToolPoint& at) override;
    void release(const ToolPoint& at) override;
    const char* name() const override { return "drag"; }
    const char* hint() const override { return "right-drag Jane"; }

private:
    bool refused = false;  // the drag has been outside the level and was told so
};
