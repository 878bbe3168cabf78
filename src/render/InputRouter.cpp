/*
 * Passes input events to the registered hooks and keeps the focus and button state beside them.
 * The three dispatch functions all run through walk, which counts its nesting in hookWalkDepth.
 * removeHook reads that count to choose between erasing an entry at once and nulling it for walk
 * to compact.
 */
#include "render/InputRouter.h"

#include <algorithm>
#include <cassert>

#include "ui/InputHook.h"

void InputRouter::addKeyHook(InputHook* h) {
    if (std::find(keyListeners.begin(), keyListeners.end(), h) == keyListeners.end())
        keyListeners.push_back(h);
}

void InputRouter::addMouseHook(InputHook* h) {
    if (std::find(mouseListeners.begin(), mouseListeners.end(), h) == mouseListeners.end())
        mouseListeners.push_back(h);
}

void InputRouter::removeHook(InputHook* h) {
    for (std::vector<InputHook*>* list : {&keyListeners, &mouseListeners}) {
        // Erasing during a walk would make it skip a hook: with A, B, C and A removing itself at
        // index 0, B would slide to 0 while the walk goes on at 1, which is C.
        if (hookWalkDepth > 0) {
            // A walk is running over these lists: blank the entries, compact afterwards.
            for (InputHook*& entry : *list)
                if (entry == h) entry = nullptr, hooksDirty = true;
        } else {
            list->erase(std::remove(list->begin(), list->end(), h), list->end());
        }
    }
}

template <typename Call>
void InputRouter::walk(std::vector<InputHook*>& list, Call call) {
    ++hookWalkDepth;
    // The size is read at every step: a state entered because of this event hears it too.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (InputHook* h = list[i]) call(*h);
    assert(hookWalkDepth > 0 && "a hook walk ends once");
    // A nested walk takes the depth from 2 to 1 and leaves the nulls alone, since the outer one
    // still holds an index. Both lists are compacted because removeHook blanks in both.
    if (--hookWalkDepth > 0 || !hooksDirty) return;
    for (std::vector<InputHook*>* hooks : {&keyListeners, &mouseListeners})
        hooks->erase(std::remove(hooks->begin(), hooks->end(), nullptr), hooks->end());
    hooksDirty = false;
}

void InputRouter::dispatchKey(int code, KeyModifiers mods) {
    walk(keyListeners, [code, mods](InputHook& h) { h.onKeyPress(code, mods); });
}

void InputRouter::dispatchWheel(int x, int y, int delta) {
    walk(mouseListeners, [=](InputHook& h) { h.onMouseWheel(x, y, delta); });
}

void InputRouter::dispatchButton(bool pressed, bool right) {
    walk(mouseListeners, [=](InputHook& h) { h.onMouseButton(pressed, right); });
}

void InputRouter::setFocus(GTextField* field, GElement* fieldElement) {
    focused = field;
    // Without a field no element is kept, so forgetFocusOf has nothing to match.
    focusedFieldElement = field ? fieldElement : nullptr;
}

void InputRouter::forgetFocusOf(const GElement* e) {
    if (!e || e != focusedFieldElement) return;
    focused = nullptr;
    focusedFieldElement = nullptr;
}

void InputRouter::clear() {
    assert(hookWalkDepth == 0 && "no reset from inside a hook walk");
    keyListeners.clear();
    mouseListeners.clear();
    hooksDirty = false;
    focused = nullptr;
    focusedFieldElement = nullptr;
    // The pointer position is kept; a button held across the reset reads as up until its next
    // press.
    leftHeld = rightHeld = false;
}
