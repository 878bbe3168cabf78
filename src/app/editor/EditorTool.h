#pragma once

// What the left button does with the brush in the editor. The brush says which tile kind
// (or the eraser); the tool says how it is laid down.
enum class EditorTool {
    Pencil,     // every cell the cursor passes over while the button is held
    Fill,       // the connected area of the clicked cell's kind
    Rectangle,  // a rectangle dragged from corner to corner
    Select,     // a rectangle of cells to copy, cut or flip; the brush is not used
};

// "pencil", "fill", "rectangle", "select".
inline const char* toolName(EditorTool tool) {
    switch (tool) {
        case EditorTool::Fill:
            return "fill";
        case EditorTool::Rectangle:
            return "rectangle";
        case EditorTool::Select:
            return "select";
        default:
            return "pencil";
    }
}
