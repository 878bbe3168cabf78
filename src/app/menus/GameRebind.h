#pragma once

#include <string>

#include "app/GameState.h"
#include "app/menus/MenuSounds.h"
#include "ui/GText.h"

// Asks for the seven key bindings in a fixed order, stores each key pressed, and returns to
// the settings screen after the seventh or on Escape (which can therefore never be bound).
// Bindings stored before leaving early are kept. The settings screen also hears the seventh
// key (Return, say, reopens rebinding with it as Jump) but not the Escape.
class GameRebind : public GameState {
public:
    static constexpr int BindingCount = 7;

    GameRebind();

    // Escape leaves; any other key is stored in the binding asked for. Ignored once the
    // screen has been left, so nothing is ever stored past the seventh binding.
    void onKey(int code) override;
    // 0 ("Back", Escape or the seventh key): settings screen; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void update(Game&) override { sounds.update(*this); }
    // Until the seventh key, every key but Escape is a binding.
    bool takesEveryKey() const override { return active && current < BindingCount; }

    struct Binding {
        std::string name;
        int* key;  // one of the global key bindings
    };

    // "Press key for " and the name of the binding asked for. A member, also kept in layer
    // list 3; the destructor takes it out of the list so the state does not delete it.
    GText prompt;
    int current = 0;  // index into bindings of the binding asked for, 0..6
    Binding bindings[BindingCount];

private:
    MenuSounds sounds;
    void showPrompt();
    // openingKey: the key press that leaves, for the settings screen to ignore (-1: none).
    void backToSettings(int openingKey);
};
