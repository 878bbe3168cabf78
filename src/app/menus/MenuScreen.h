#pragma once

#include <vector>

#include "app/GameState.h"
#include "ui/GForm.h"

class GButton;

// A menu screen with a highlight the keyboard and the pad move over its buttons (every
// GButton of its content layer, top to bottom). Nothing is highlighted until a move: Down or
// Tab then takes the first button, Up the last, and each further move the next one, round
// the ends. Return or Space press the highlighted button while there is one, at the next
// update, so that a screen it opens does not hear the same key; until then a screen's keys
// keep their own meaning. The pad's d-pad or stick moves the same way (up and
// down), button 0 presses (or first shows the highlight), button 1 goes back.
class MenuScreen : public GameState {
public:
    MenuScreen();

    // The highlight's keys: true when `code` moved or pressed and the screen must not act on
    // it too. Screens whose keys are bindings (rebinding) do not call it.
    bool highlightKey(int code);
    void onPadDirection(int dx, int dy) override;
    void onPadButton(int button) override;
    // Presses the button Return or Space asked for.
    void update(Game& game) override;

    // The highlighted button; null before the first move.
    GButton* highlighted() const { return current; }
    // The buttons in highlight order.
    std::vector<GButton*> menuButtons() const;

    // A frame a few pixels wider than the highlighted button, drawn under it (backdrop
    // layer), so its edge shows round the button. Hidden until the first move.
    class Frame : public GForm {
    public:
        void draw(GHandler& handler) override;
        const GButton* target = nullptr;  // not owned
    };
    Frame frame;

protected:
    // Pad button 1: where the screen's Escape goes back to. Nothing by default.
    virtual void back() {}
    // Moves by `step` buttons (from none: the first down, the last up).
    void moveHighlight(int step);
    // Reports the highlighted button to this screen as a click would; true when there was one.
    bool pressHighlighted();

private:
    GButton* current = nullptr;  // not owned; one of menuButtons()
    bool pressAsked = false;     // by Return or Space, for the next update
};
