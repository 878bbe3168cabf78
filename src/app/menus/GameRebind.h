#pragma once

#include <string>

#include "app/menus/MenuScreen.h"
#include "app/menus/MenuSounds.h"
#include "ui/GText.h"

// Asks for the seven key bindings in a fixed order, stores each key pressed, and returns to
// the settings screen after the seventh or on Escape (which can therefore never be bound).
// Bindings stored before leaving early are kept. The settings screen also hears the seventh
// key (Return, say, reopens rebinding with it as Jump) but not the Escape. A button of the
// playing pad is stored as the pad binding asked for instead, and moves on as a key does;
// its keys stay as they were. The pad reaches "Back" by the highlight: once the d-pad or the
// stick has shown it, button 0 presses it. The keyboard's keys are all bindings here, so
// they never move the highlight. Under the prompt a line names the key the binding holds now,
// one above it how far along the screen is ("3 of 7"), and one below them warns (without refusing:
// two bindings may share a key) when the key just stored is another binding's too or one of
// the fixed keys of play or the editor.
class GameRebind : public MenuScreen {
public:
    static constexpr int BindingCount = 7;

    GameRebind();

    // Escape leaves; any other key is stored in the binding asked for. Ignored once the
    // screen has been left, so nothing is ever stored past the seventh binding.
    void onKey(int code) override;
    // 0 ("Back", Escape or the seventh key): settings screen; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void update(Game& game) override {
        MenuScreen::update(game);
        sounds.update(*this);
    }
    // Until the seventh key, every key but Escape is a binding.
    bool takesEveryKey() const override { return active && current < BindingCount; }
    void onPadButton(int button) override;

    struct Binding {
        std::string name;
        int* key;        // one of the global key bindings
        int* padButton;  // one of the game's pad bindings
    };

    // "Press key for " and the name of the binding asked for. A member, also kept in layer
    // list 3; the destructor takes it out of the list so the state does not delete it.
    GText prompt;
    GText progress{0};  // "3 of 7"
    GText held{0};      // "Now: " and the key the binding asked for holds
    GText warning{0};   // about the key just stored; empty when there is nothing to say
    int current = 0;    // index into bindings of the binding asked for, 0..6
    Binding bindings[BindingCount];

private:
    MenuSounds sounds;
    void showPrompt();
    // The warning line for `code`, just stored in binding `stored`.
    void warnAbout(int code, int stored);
    // Past the binding just stored: the next prompt, or back after the last.
    void next();
    // openingKey: the key press that leaves, for the settings screen to ignore (-1: none).
    void backToSettings(int openingKey);
};
