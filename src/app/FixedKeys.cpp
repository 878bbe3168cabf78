/*
 * Turns key presses into fixed actions and names those keys for display, all from one table. Each
 * row holds an action, its plain key (-1 for none), and an alternative that may need Ctrl. The
 * player's play bindings outrank plain keys but not alternatives, so an action stays reachable
 * after its plain key is bound to play. The lookups scan from the top, so the first matching row
 * wins.
 */
#include "app/FixedKeys.h"

#include <SFML/Window/Keyboard.hpp>

#include "ui/KeyBindings.h"
#include "ui/KeyNames.h"

namespace {

using K = sf::Keyboard;

// Ctrl+X and Ctrl+V are left free for cutting and pasting: removing and checking take
// Delete and Return with Ctrl instead.
constexpr FixedKey fixedKeys[] = {
    {KeyAction::Editor, K::D, K::F1, false, "leave", "the editor switch"},
    {KeyAction::Mute, K::M, K::F2, false, "mute", "mute"},
    {KeyAction::Save, K::S, K::S, true, "save", "the editor's save"},
    {KeyAction::Load, K::L, K::L, true, "load", "the editor's load"},
    {KeyAction::Erase, K::Num0, K::Num0, true, "erase", "the eraser"},
    {KeyAction::Floor, K::Num1, K::Num1, true, "Floor", "the Floor brush"},
    {KeyAction::Wall, K::Num2, K::Num2, true, "Wall", "the Wall brush"},
    {KeyAction::Spike, K::Num3, K::Num3, true, "Spike", "the Spike brush"},
    {KeyAction::Win, K::Num4, K::Num4, true, "Win", "the Win brush"},
    {KeyAction::Checkpoint, K::Num5, K::Num5, true, "Checkpoint", "the Checkpoint brush"},
    {KeyAction::Hatman, K::H, K::H, true, "Hatman", "the editor's Hatman"},
    {KeyAction::Remove, K::X, K::Delete, true, "remove", "the editor's remove"},
    {KeyAction::Grid, K::G, K::G, true, "grid", "the grid switch"},
    {KeyAction::Backdrop, K::A, K::A, true, "backdrop", "the editor's backdrop switch"},
    {KeyAction::Check, K::V, K::Enter, true, "check", "the editor's check"},
    {KeyAction::Watch, K::W, K::W, true, "watch", "the editor's route watch"},
    {KeyAction::Undo, -1, K::Z, true, "undo", "undo"},
    {KeyAction::Redo, -1, K::Y, true, "redo", "redo"},
    {KeyAction::Pencil, K::B, K::B, true, "pencil", "the pencil tool"},
    {KeyAction::FillTool, K::K, K::K, true, "fill", "the fill tool"},
    {KeyAction::RectangleTool, K::R, K::R, true, "rectangle", "the rectangle tool"},
    {KeyAction::SelectTool, K::E, K::E, true, "select", "the select tool"},
    {KeyAction::Copy, -1, K::C, true, "copy", "the editor's copy"},
    {KeyAction::Cut, -1, K::X, true, "cut", "the editor's cut"},
    {KeyAction::Paste, -1, K::V, true, "paste", "the editor's paste"},
    {KeyAction::Flip, K::F, K::F, true, "flip", "the editor's flip"},
    {KeyAction::TestPlay, K::T, K::T, true, "test play", "the editor's test play"},
    {KeyAction::Open, -1, K::O, true, "open", "the editor's open"},
    {KeyAction::ZoomIn, K::Equal, K::Add, false, "zoom in", "the editor's zoom in"},
    {KeyAction::ZoomOut, K::Hyphen, K::Subtract, false, "zoom out", "the editor's zoom out"},
    {KeyAction::KeyList, K::Tab, K::Tab, true, "keys", "the editor's key list switch"},
    {KeyAction::NewLevel, -1, K::N, true, "new", "the editor's new level"},
};

std::string alternativeName(const FixedKey& entry) {
    return (entry.withCtrl ? "Ctrl+" : "") + keyName(entry.alternative);
}

}  // namespace

KeyAction fixedKeyAction(int code, KeyModifiers mods) {
    // Both chords are settled before the table, whose Ctrl alternatives refuse Shift. Without
    // this, Ctrl+Shift+S would fall through to the plain S row and give Save, and Ctrl+Shift+Z
    // would give nothing.
    if (mods.control && mods.shift && code == K::Z) return KeyAction::Redo;
    if (mods.control && mods.shift && code == K::S) return KeyAction::SaveAs;
    // Shift+W saves the route; Ctrl+Shift+W whatever the bindings hold.
    if (mods.shift && code == K::W)
        return mods.control || !isPlayBinding(code) ? KeyAction::SaveRoute : KeyAction::None;
    // Alternatives go before plain keys: Ctrl+X finds Cut here, while X alone fails the Ctrl test
    // and reaches Remove below. Rows without Ctrl, such as F1, match whatever modifiers are held.
    for (const FixedKey& entry : fixedKeys)
        if (entry.alternative == code && (!entry.withCtrl || (mods.control && !mods.shift)))
            return entry.action;
    // With D bound to play, D stops here, yet F1 has already returned Editor above.
    if (isPlayBinding(code)) return KeyAction::None;
    for (const FixedKey& entry : fixedKeys)
        if (entry.key == code) return entry.action;
    return KeyAction::None;
}

// Null for actions without a row, such as SaveAs and SaveRoute, which exist only as chords in
// fixedKeyAction.
const FixedKey* fixedKeyOf(KeyAction action) {
    for (const FixedKey& entry : fixedKeys)
        if (entry.action == action) return &entry;
    return nullptr;
}

std::string keyFor(KeyAction action) {
    const FixedKey* entry = fixedKeyOf(action);
    if (!entry) return "";
    // Undo has key -1 and so shows its Ctrl alternative, as does Remove once X is bound to play.
    if (entry->key >= 0 && !isPlayBinding(entry->key)) return keyName(entry->key);
    return alternativeName(*entry);
}

std::string fixedUseOf(int code) {
    for (const FixedKey& entry : fixedKeys) {
        if (entry.key == code)
            return keyName(code) + " was " + entry.role + "; " + alternativeName(entry) + " still works";
        // Ctrl alternatives are not reported, since the bare key does not trigger them: Z yields
        // an empty string although Ctrl+Z is undo.
        if (entry.alternative == code && !entry.withCtrl) return keyName(code) + " is also " + entry.role;
    }
    return "";
}
