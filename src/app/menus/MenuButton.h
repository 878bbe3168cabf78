#pragma once

#include <memory>
#include <string>

#include "ui/GButton.h"

class ButtonHook;
class GameState;

// Builds one menu button: a GButton of colour (r, g, b) / 1.5 with, as children, a hover
// highlight one pixel inside its border ((r, g, b) / 3, hovered (r, g, b) / 2) and a centred
// label in (r, g, b) at text scale 2. The four fractions are of the parent's size (negative:
// not relative). The button is laid out against the renderer. The caller owns the button;
// the button owns its highlight and label and deletes them with itself.
std::unique_ptr<GButton> makeMenuButton(float relX, float relY, float relWidth, float relHeight,
                                        const std::string& label, float r, float g, float b, ButtonHook* hook,
                                        int id);

// Writes `label` on a button makeMenuButton made, centred as there; any other button is left
// as it is.
void setMenuButtonLabel(GButton& button, const std::string& label);

// The menu screens' button: by default the middle half of the window's width (relX,
// relWidth: fractions of it), 25 high at row y, in the theme colour, reporting to `screen`,
// owned by it in its layer list 3.
GButton* addMenuButton(GameState& screen, const std::string& label, int id, float y, float relX = 0.25f,
                       float relWidth = 0.5f);

// Makes `next` the current screen and retires `from`, which is deleted at the next update.
void switchMenuScreen(GameState& from, GameState* next);
