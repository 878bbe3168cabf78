#pragma once

#include <string>

#include "ui/InputHook.h"

// What a fixed key of play or the editor does. Editor and Mute act in play and in the
// editor (Mute on every screen); the rest only while the editor is on.
enum class KeyAction {
    None,
    Editor,  // the editor on and off
    Mute,
    Save,
    Load,
    Erase,  // the brushes: the eraser, then the tile kinds 0..4
    Floor,
    Wall,
    Spike,
    Win,
    Checkpoint,
    Hatman,
    Remove,
    Grid,
    Backdrop,  // the backdrop behind the level, in the editor only
    Check,
    Watch,      // play the route Check proved
    SaveRoute,  // Shift with the Watch key: save that route as a replay
    Undo,
    Redo,
    Pencil,  // the editor's tools (EditorTool), in their order
    FillTool,
    RectangleTool,
    SelectTool,
    Copy,  // the selection as a region, also onto the system clipboard
    Cut,
    Paste,
    Flip,      // the selection, or the paste waiting to be placed, left to right
    TestPlay,  // play from the cursor, then back to the editor
    Open,      // the working directory's levels in a list, to open one
    SaveAs,    // Ctrl+Shift+S: the level under a name typed in
    ZoomIn,    // the editor's view, about the window's centre
    ZoomOut,
    KeyList,   // the status strip's key list hidden (one line left) or shown again
    NewLevel,  // Ctrl+N: an empty level with a floor under Jane, named on its first save
};

// One fixed key: the plain key (SFML code, or -1 for none), which gives way to a play
// binding on the same key, and its alternative, which keeps its meaning whatever the
// bindings hold: a function key (a binding on it acts as well, and the rebinding screen
// warns of it), or a chord with Ctrl, which a binding, one key, never is.
struct FixedKey {
    KeyAction action;
    int key;
    int alternative;   // SFML code
    bool withCtrl;     // the alternative is Ctrl + alternative
    const char* hint;  // what the hint line calls it: "save"
    const char* role;  // what the rebinding warning calls it: "the editor's save"
};

// The action a key press asks for, with the modifiers its event carried. In this order:
// Ctrl+Shift+Z redoes, Ctrl+Shift+S saves as; an alternative always acts; a plain key acts unless a play
// binding holds it (so with D bound to Right, D runs and F1 switches the editor).
KeyAction fixedKeyAction(int code, KeyModifiers mods);

// The table entry of an action; null for None.
const FixedKey* fixedKeyOf(KeyAction action);

// The key that does the action now, as the hint line names it: "S", or "Ctrl+S" while a
// play binding holds S.
std::string keyFor(KeyAction action);

// What a binding on `code` means for the fixed keys, for the rebinding screen's warning:
// "D was the editor switch; F1 still works", "F1 is also the editor switch", or empty
// when `code` is no fixed key.
std::string fixedUseOf(int code);
