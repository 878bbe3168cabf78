// Which fixed key of play and the editor a press asks for, under the bindings a player
// may choose: a binding takes the plain key, never its alternative.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>
#include <string>

#include "app/FixedKeys.h"
#include "ui/KeyBindings.h"

namespace {

using K = sf::Keyboard;

// One key code for each action a player can bind. The sets below fill it by position, so the order
// of the fields matters.
struct Bindings {
    int up, down, left, right, jump, pause, slow;
};
constexpr Bindings Arrows{K::Up, K::Down, K::Left, K::Right, K::Space, K::P, K::O};
constexpr Bindings Wasd{K::W, K::S, K::A, K::D, K::Space, K::P, K::O};
// Everything on keys the editor uses, the alternatives' keys included.
constexpr Bindings Crowded{K::Num1, K::H, K::X, K::F1, K::Z, K::G, K::LControl};
// Takes the plain zoom-out key for jumping, which leaves the numpad's minus as the way to zoom
// out.
constexpr Bindings HyphenJump{K::Up, K::Down, K::Left, K::Right, K::Hyphen, K::P, K::O};

class FixedKeys : public testing::Test {
protected:
    // The bindings are globals that outlive a test, so the arrow set is put back for whichever
    // test runs next.
    void TearDown() override { bind(Arrows); }
    static void bind(const Bindings& b) {
        keyUp = b.up, keyDown = b.down, keyLeft = b.left, keyRight = b.right;
        keyJump = b.jump, keyPause = b.pause, keySlow = b.slow;
    }
};

// The same key is pressed under different bindings. S saves with the arrows, does nothing fixed
// under WASD, where it is Down, and saves again there once Ctrl is held.
TEST_F(FixedKeys, PlainKeysGiveWayToBindingsAndAlternativesNever) {
    // The first flag is Ctrl and the second is Shift.
    constexpr KeyModifiers None{}, Ctrl{true, false}, CtrlShift{true, true}, Shift{false, true};
    struct Case {
        const char* name;
        Bindings bindings;
        int code;
        KeyModifiers mods;
        KeyAction expected;
    };
    // KeyAction::None means that the press has no fixed use, either because the key is bound, as X
    // is in the crowded set, or because it only works in a chord, as Z does. F1 is the alternative
    // to D, so it still switches when it is bound itself. Ctrl can also change the action instead
    // of standing in for the plain key: X removes, but Ctrl+X cuts.
    const Case cases[] = {
        {"D", Arrows, K::D, None, KeyAction::Editor},
        {"F1", Arrows, K::F1, None, KeyAction::Editor},
        {"M", Arrows, K::M, None, KeyAction::Mute},
        {"S", Arrows, K::S, None, KeyAction::Save},
        {"Shift+S still saves", Arrows, K::S, Shift, KeyAction::Save},
        {"Ctrl+S", Arrows, K::S, Ctrl, KeyAction::Save},
        {"Ctrl+Shift+S saves as", Arrows, K::S, CtrlShift, KeyAction::SaveAs},
        {"Ctrl+O", Arrows, K::O, Ctrl, KeyAction::Open},
        {"O alone", Arrows, K::O, None, KeyAction::None},
        {"3", Arrows, K::Num3, None, KeyAction::Spike},
        {"5", Arrows, K::Num5, None, KeyAction::Checkpoint},
        {"Ctrl+5", Arrows, K::Num5, Ctrl, KeyAction::Checkpoint},
        {"Ctrl+0", Arrows, K::Num0, Ctrl, KeyAction::Erase},
        {"X", Arrows, K::X, None, KeyAction::Remove},
        {"Ctrl+X cuts", Arrows, K::X, Ctrl, KeyAction::Cut},
        {"Ctrl+C copies", Arrows, K::C, Ctrl, KeyAction::Copy},
        {"C alone", Arrows, K::C, None, KeyAction::None},
        {"V checks", Arrows, K::V, None, KeyAction::Check},
        {"Ctrl+V pastes", Arrows, K::V, Ctrl, KeyAction::Paste},
        {"F flips", Arrows, K::F, None, KeyAction::Flip},
        {"Ctrl+F flips", Arrows, K::F, Ctrl, KeyAction::Flip},
        {"Ctrl+Delete", Arrows, K::Delete, Ctrl, KeyAction::Remove},
        {"Delete alone", Arrows, K::Delete, None, KeyAction::None},
        {"Ctrl+Return", Arrows, K::Enter, Ctrl, KeyAction::Check},
        {"Z alone", Arrows, K::Z, None, KeyAction::None},
        {"Ctrl+Z", Arrows, K::Z, Ctrl, KeyAction::Undo},
        {"Ctrl+Y", Arrows, K::Y, Ctrl, KeyAction::Redo},
        {"Ctrl+Shift+Z", Arrows, K::Z, CtrlShift, KeyAction::Redo},
        {"Tab", Arrows, K::Tab, None, KeyAction::KeyList},
        {"Ctrl+Tab", Arrows, K::Tab, Ctrl, KeyAction::KeyList},
        {"Ctrl+N", Arrows, K::N, Ctrl, KeyAction::NewLevel},
        {"N alone", Arrows, K::N, None, KeyAction::None},
        {"a binding that is no fixed key", Arrows, K::Space, None, KeyAction::None},
        {"WASD: D runs right", Wasd, K::D, None, KeyAction::None},
        {"WASD: F1 still switches", Wasd, K::F1, None, KeyAction::Editor},
        {"WASD: S scrolls down", Wasd, K::S, None, KeyAction::None},
        {"WASD: Ctrl+S still saves", Wasd, K::S, Ctrl, KeyAction::Save},
        {"WASD: Ctrl+Shift+S still saves as", Wasd, K::S, CtrlShift, KeyAction::SaveAs},
        {"WASD: L still loads", Wasd, K::L, None, KeyAction::Load},
        {"crowded: 1 is Up", Crowded, K::Num1, None, KeyAction::None},
        {"crowded: Ctrl+1", Crowded, K::Num1, Ctrl, KeyAction::Floor},
        {"crowded: H is Down", Crowded, K::H, None, KeyAction::None},
        {"crowded: Ctrl+H", Crowded, K::H, Ctrl, KeyAction::Hatman},
        {"crowded: X is Left", Crowded, K::X, None, KeyAction::None},
        {"crowded: Ctrl+X still cuts", Crowded, K::X, Ctrl, KeyAction::Cut},
        {"crowded: F1 bound too", Crowded, K::F1, None, KeyAction::Editor},
        {"crowded: Ctrl+Z though Z jumps", Crowded, K::Z, Ctrl, KeyAction::Undo},
        {"crowded: G is Pause", Crowded, K::G, None, KeyAction::None},
        {"crowded: Ctrl+G", Crowded, K::G, Ctrl, KeyAction::Grid},
        {"crowded: D is free", Crowded, K::D, None, KeyAction::Editor},
        {"=", Arrows, K::Equal, None, KeyAction::ZoomIn},
        {"Shift+= (+)", Arrows, K::Equal, Shift, KeyAction::ZoomIn},
        {"Numpad +", Arrows, K::Add, None, KeyAction::ZoomIn},
        {"-", Arrows, K::Hyphen, None, KeyAction::ZoomOut},
        {"Numpad -", Arrows, K::Subtract, None, KeyAction::ZoomOut},
        {"- jumps: Numpad - still zooms", HyphenJump, K::Subtract, None, KeyAction::ZoomOut},
        {"- jumps", HyphenJump, K::Hyphen, None, KeyAction::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fixedKeyAction is given only the key and its modifiers and finds the bindings in the
        // globals, so they must be set before the call.
        bind(c.bindings);
        EXPECT_EQ(fixedKeyAction(c.code, c.mods), c.expected);
    }
}

// keyFor goes from an action to the key to show, the reverse of fixedKeyAction, and has to follow
// the bindings in the same way.
TEST_F(FixedKeys, HintAndWarningNameTheKeyThatWorksNow) {
    struct Case {
        Bindings bindings;
        KeyAction action;
        std::string key;
    };
    // The plain key is named while it is free, otherwise the alternative: Remove becomes
    // Ctrl+Delete in the crowded set because X is Left there, while Check stays V, which nothing
    // binds. Undo has no plain key, so its chord is named even with the arrows.
    const Case cases[] = {
        {Arrows, KeyAction::Save, "S"},      {Wasd, KeyAction::Save, "Ctrl+S"},
        {Arrows, KeyAction::Editor, "D"},    {Wasd, KeyAction::Editor, "F1"},
        {Arrows, KeyAction::Undo, "Ctrl+Z"}, {Crowded, KeyAction::Remove, "Ctrl+Delete"},
        {Crowded, KeyAction::Check, "V"},
    };
    for (const Case& c : cases) {
        bind(c.bindings);
        EXPECT_EQ(keyFor(c.action), c.key);
    }
    // The crowded set from the last case is still bound here. It uses neither D nor S, yet both
    // get the warning, so the text tells what a key's fixed use is whether or not the key is bound
    // at the moment.
    EXPECT_EQ(fixedUseOf(K::D), "D was the editor switch; F1 still works");
    EXPECT_EQ(fixedUseOf(K::S), "S was the editor's save; Ctrl+S still works");
    // The wording differs from D's because an alternative keeps its fixed use when it is bound, so
    // the key then does both.
    EXPECT_EQ(fixedUseOf(K::F1), "F1 is also the editor switch");
    // A key without a fixed use gives an empty text.
    EXPECT_EQ(fixedUseOf(K::Q), "");
    EXPECT_EQ(fixedUseOf(K::Z), "");  // only a chord uses it
}

}  // namespace
