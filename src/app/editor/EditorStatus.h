#pragma once

#include <string>

#include "ui/GForm.h"
#include "ui/GText.h"

class GameState;

// The editor's two lines at the bottom of the window, in the bitmap font on a dark strip
// (window pixels, render layer 4): a message above (a save, a load, the route check),
// and the status line with the brush and the main keys. Texts are laid out again only
// when they change, so a steady frame allocates nothing.
class EditorStatus {
public:
    static constexpr float MessageSeconds = 2.f;
    static constexpr float StripHeight = 40.f;  // pixels

    EditorStatus();
    // Puts the strip and the lines into `state`'s layer `layer`, hidden.
    void addTo(GameState& state, unsigned layer);
    // Takes them out of `state`'s layer lists again (they are members, not the state's).
    void removeFrom(GameState& state);

    // Lays the strip out along the bottom of a window this big.
    void place(float windowWidth, float windowHeight);
    void setVisible(bool visible);
    // Status line for the brush: a tile kind 0 to 3, or -1 for the eraser.
    void showBrush(int brush);
    // A message for `seconds` (negative: until the next message or clearMessage).
    void showMessage(const std::string& text, float seconds);
    void clearMessage();
    // Counts down the message's time.
    void tick(float seconds);

    std::string statusText() const { return status.getText(); }
    std::string messageText() const { return message.getText(); }

    GForm strip;
    GText status;
    GText message;

private:
    int shownBrush = -2;  // none yet
    float messageLeft = -1.f;
};

// The name of a brush: "Floor", "Wall", "Spike", "Win", or "Erase" for -1.
const char* brushName(int brush);
