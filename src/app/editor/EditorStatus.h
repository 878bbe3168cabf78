#pragma once

#include <string>

#include "ui/GForm.h"
#include "ui/GText.h"

class GameState;

// The editor's lines at the bottom of the window, in the bitmap font at twice its size on a
// solid strip (window pixels, render layer 4): the status line with the brush and the
// editor's keys as they work now (a key a play binding holds is named by its alternative),
// the hint with the mouse, Shift, undo, redo and the way out, and below them a message (a
// save, a load, an undo, the route check) when there is one. The strip grows to hold what
// wraps. Shrunk (a route watched, or the key list switched off), it keeps one status line
// (the file, the brush, the tool) and the message. When it lies over the level's last rows
// it names them, so no cell is hidden unsaid. Texts are laid out again only when they change,
// so a steady frame allocates nothing.
class EditorStatus {
public:
    static constexpr float MessageSeconds = 2.f;
    static constexpr float TextScale = 2.f;  // the font's 6-pixel glyphs read well at twice their size
    static constexpr float LineGap = 18.f;   // pixels from one line's top to the next
    static constexpr int BindingCount = 7;   // the play bindings, which decide the keys shown

    EditorStatus();
    // Puts the strip and the lines into `state`'s layer `layer`, hidden.
    void addTo(GameState& state, unsigned layer);
    // Takes them out of `state`'s layer lists again (they are members, not the state's).
    void removeFrom(GameState& state);

    // Lays the strip out along the bottom of a window this big, as tall as the lines drawn
    // last need.
    void place(float windowWidth, float windowHeight);
    void setVisible(bool visible);
    // Status line for the brush (a tile kind 0 to 4, or -1 for the eraser), the tool (its
    // name, and what the left button does with it, for the hint) and the keys as the play
    // bindings leave them now. The tool's texts are kept by address: pass the tool's own.
    void showBrush(int brush, const char* tool = "pencil", const char* toolHint = "Left-drag paint");
    // The level file's name at the start of the status line, marked "*" while the level has
    // changes it does not hold; takes effect with the next showBrush.
    void showFile(const std::string& path, bool unsaved);
    // One line instead of the key list and the hint, or back; takes effect with the next
    // showBrush and place.
    void setShrunk(bool shrunk);
    bool shrunk() const { return shrunkNow; }
    // The level's rows first..last (its last rows) lie under the strip; first > last: none.
    // Takes effect with the next showBrush.
    void showRowsUnder(int first, int last);
    // A message for `seconds` (negative: until the next message or clearMessage).
    void showMessage(const std::string& text, float seconds);
    void clearMessage();
    // Counts down the message's time.
    void tick(float seconds);

    std::string statusText() const { return status.getText(); }
    std::string hintText() const { return hint.getText(); }
    std::string messageText() const { return message.getText(); }
    // Window pixels from the strip's top to the window's bottom.
    float stripHeight() const { return strip.height; }

    GForm strip;
    GText status;
    GText hint;
    GText message;

private:
    int shownBrush = -2;  // none yet
    const char* shownTool = nullptr;
    int shownBindings[BindingCount] = {};  // the play bindings the status line was made for
    std::string filePath;                  // as showFile was last told
    bool fileUnsaved = false;
    std::string fileLabel;  // "Level.lvl*"; set when the file or its mark changes
    bool shrunkNow = false;
    int rowsUnder[2] = {0, -1};  // first and last of the level's rows under the strip
    float messageLeft = -1.f;
};

// The name of a brush: "Floor", "Wall", "Spike", "Win", or "Erase" for -1.
const char* brushName(int brush);
// The kind a brush lays, as a message names it: "Wall", or "empty" for the eraser.
std::string kindName(int brush);
