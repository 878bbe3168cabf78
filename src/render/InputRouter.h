#pragma once

#include <SFML/System/Vector2.hpp>
#include <vector>

class GElement;
class GTextField;
class InputHook;
struct KeyModifiers;

// Who hears input, and the input state the renderer keeps: the key and mouse hooks in the
// order added (not owned), the focused text field (never a destroyed one), the held mouse
// buttons and the pointer as last seen. A hook may add or remove hooks while it is being
// called: removed entries are blanked and the lists compacted when the outermost walk ends.
class InputRouter {
public:
    // Each hook is in each list once: adding one already there does nothing, so no hook hears
    // an event twice.
    void addKeyHook(InputHook* h);
    void addMouseHook(InputHook* h);
    void removeHook(InputHook* h);
    const std::vector<InputHook*>& keyHooks() const { return keyListeners; }
    const std::vector<InputHook*>& mouseHooks() const { return mouseListeners; }

    // Each calls every hook of its list in order, hooks added meanwhile included.
    void dispatchKey(int code, KeyModifiers mods);
    void dispatchWheel(int x, int y, int delta);
    void dispatchButton(bool pressed, bool right);

    void setFocus(GTextField* field, GElement* fieldElement);
    // Drops the focus when `e` is the focused field: a later object at the same address must
    // not inherit it.
    void forgetFocusOf(const GElement* e);
    GTextField* focusedField() const { return focused; }

    bool leftDown() const { return leftHeld; }
    bool rightDown() const { return rightHeld; }  // any button other than the left
    void setButtonDown(bool right, bool down) { (right ? rightHeld : leftHeld) = down; }
    sf::Vector2i pointer{0, 0};  // window pixels, as last seen

    // Forgets hooks, focus and buttons. Not from inside a walk.
    void clear();

private:
    template <typename Call>
    void walk(std::vector<InputHook*>& list, Call call);

    std::vector<InputHook*> keyListeners;    // not owned
    std::vector<InputHook*> mouseListeners;  // not owned
    GTextField* focused = nullptr;
    const GElement* focusedFieldElement = nullptr;  // the focused field seen as an element
    bool leftHeld = false;
    bool rightHeld = false;
    int hookWalkDepth = 0;    // > 0 while a hook list is being walked
    bool hooksDirty = false;  // entries were nulled during a walk
};
