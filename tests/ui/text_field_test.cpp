#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "ui/GTextField.h"
#include "ui/KeyChars.h"
#include "ui/SClipboard.h"
#include "ui/stand_in_clipboard.h"

namespace {

using Key = sf::Keyboard;

// Keys the tests hold down instead of the real keyboard.
std::set<int> heldKeys;
// A plain function, so that its address can be stored in isKeyHeld; the state therefore has to
// live in the global set.
bool testKeyHeld(int key) {
    return heldKeys.count(key) > 0;
}

class TextFieldTest : public GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        heldKeys.clear();
    }
    // The fields go before the base class tears down, because destroying a field changes gHandler:
    // it drops the field's focus and its key hook.
    void TearDown() override {
        fields.clear();
        heldKeys.clear();
        GLFixture::TearDown();
    }

    // A 200 x 20 field registered in layer 0 with its top-left corner at (x, y).
    GTextField& addField(float x, float y) {
        // Each field lives in its own heap block, so references returned earlier stay valid when
        // the vector grows.
        fields.push_back(std::make_unique<GTextField>());
        GTextField& field = *fields.back();
        field.position = {x, y, 0.f};
        field.width = 200.f;
        field.height = 20.f;
        field.isKeyHeld = &testKeyHeld;
        gHandler.registerElement(&field, 0);
        return field;
    }
    static void click(int x, int y, bool right = false) {
        gHandler.handleMouseButton(x, y, right, true);
        gHandler.handleMouseButton(x, y, right, false);
    }
    // Sends presses only. Keys that count as held while these are handled must already be in
    // heldKeys.
    static void press(const std::vector<int>& keys) {
        for (int key : keys) gHandler.handleKeyPressed(key, true);
    }

    std::vector<std::unique_ptr<GTextField>> fields;
};

// One click gives the focus for the whole table; each case then replaces the text and the held
// keys. In the trailing space case, text is kept as words, so "Play" plus a space is still just
// "Play" and the next letter gives "Playe". The codes -1 and 1000 check that values without a
// character are ignored.
TEST_F(TextFieldTest, KeysEditTheEndOfTheFocusedText) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<int> held;
        std::vector<int> keys;
        std::string expected;
    };
    const Case cases[] = {
        {"letter", "", {}, {Key::A, Key::Z}, "az"},
        {"left shift", "", {Key::LShift}, {Key::A}, "A"},
        {"right shift is not read", "", {Key::RShift}, {Key::A}, "a"},
        {"shift 3 is the pound byte", "", {Key::LShift}, {Key::Num3}, "\xA3"},
        {"shifted digits", "", {Key::LShift}, {Key::Num1, Key::Num2, Key::Num0, Key::Num9}, "!\")("},
        {"digits and punctuation", "", {}, {Key::Num7, Key::Comma, Key::Period}, "7,."},
        {"shifted punctuation types nothing", "x", {Key::LShift}, {Key::Comma, Key::Period}, "x"},
        {"keys that type nothing", "x", {}, {Key::Enter, Key::Tab, Key::Left, Key::Escape, -1, 1000}, "x"},
        {"backspace", "Play", {}, {Key::Backspace}, "Pla"},
        {"backspace on empty", "", {}, {Key::Backspace}, ""},
        {"backspace across words", "Play Exit", {}, {Key::Backspace}, "Play Exi"},
        {"trailing space is dropped", "Play", {}, {Key::Space, Key::E}, "Playe"},
        {"control keys type nothing", "Play", {Key::LControl}, {Key::A, Key::X, Key::Num1}, "Play"},
        {"control backspace still deletes", "Play", {Key::LControl}, {Key::Backspace}, "Pla"},
    };
    GTextField& field = addField(100, 100);
    click(150, 110);
    ASSERT_EQ(gHandler.focusedField(), &field);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.text.setText(c.start);
        heldKeys = std::set<int>(c.held.begin(), c.held.end());
        press(c.keys);
        EXPECT_EQ(field.text.getText(), c.expected);
    }
}

// Follows the focus from one event to the next: the first A is lost, B still reaches the first
// field after the background click and the stray release, and C goes to the second field after a
// right click.
TEST_F(TextFieldTest, OnlyTheFieldLastPressedTakesKeys) {
    GTextField& first = addField(100, 100);
    GTextField& second = addField(100, 200);
    press({Key::A});  // nobody has the focus yet
    click(150, 110);
    click(500, 500);                                     // the background does not take the focus away
    gHandler.handleMouseButton(150, 210, false, false);  // nor does a release elsewhere
    press({Key::B});
    click(150, 210, true);  // any button takes it
    press({Key::C});
    EXPECT_EQ(first.text.getText(), "b");
    EXPECT_EQ(second.text.getText(), "c");
}

TEST_F(TextFieldTest, DestroyingTheFocusedFieldDropsFocusAndHook) {
    GTextField& survivor = addField(100, 100);
    addField(100, 200);
    click(150, 210);
    // Taken while the field still exists, since the hook is a base of it. Afterwards the pointer
    // is only compared with the registered hooks, never followed.
    InputHook* destroyed = fields.back().get();
    fields.pop_back();
    EXPECT_EQ(gHandler.focusedField(), nullptr);
    EXPECT_EQ(std::count(gHandler.keyHooks().begin(), gHandler.keyHooks().end(), destroyed), 0);
    press({Key::A});
    // The focus does not pass on to the remaining field, so the key is lost.
    EXPECT_EQ(survivor.text.getText(), "");
}

TEST_F(TextFieldTest, ControlCCopiesAndControlVAppendsThroughTheSystemClipboard) {
    GTextField& field = addField(100, 100);
    click(150, 110);
    field.text.setText("Exit");
    // Stays held for both shortcuts, so neither C nor V is typed as a letter.
    heldKeys = {Key::LControl};
    testing::internal::CaptureStdout();
    press({Key::C});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting clipboard to: Exit\nExit\n");
    EXPECT_EQ(clipboard.get(), "Exit");
    EXPECT_EQ(field.text.getText(), "Exit");

    clipboard.set("two  words");
    field.text.setText("Play");
    press({Key::V});
    // Pasting appends to the text and splits it again: "Play" joins "two" because no space lies
    // between them, and the double space separates words without leaving an empty one.
    EXPECT_EQ(field.text.words, (std::vector<std::string>{"Playtwo", "words"}));
}

// The literal is split after \xA3 because a hex escape takes in every hex digit that follows, and
// the 5 would become part of it. Capturing stdout keeps the raw byte that set() echoes out of the
// test log.
TEST_F(TextFieldTest, EightBitTextSurvivesTheSystemClipboard) {
    testing::internal::CaptureStdout();
    clipboard.set(
        "\xA3"
        "5 a,b");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(clipboard.get(),
              "\xA3"
              "5 a,b");
}

class ClipboardLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto standIn = std::make_unique<StandInClipboard>();
        backend = standIn.get();
        previous = clipboard.setBackend(std::move(standIn));
        clipboard.isKeyHeld = &testKeyHeld;
        heldKeys.clear();
    }
    void TearDown() override {
        clipboard.setBackend(std::move(previous));
        clipboard.isKeyHeld = &isKeyHeldNow;
        heldKeys.clear();
    }
    StandInClipboard* backend = nullptr;
    std::unique_ptr<ClipboardBackend> previous;
};

TEST_F(ClipboardLogicTest, TextEndsAtItsZeroAndABusyClipboardIsLeftAlone) {
    backend->contents = std::string("ab\0cd", 5);
    EXPECT_EQ(clipboard.get(), "ab");

    backend->busy = true;
    EXPECT_EQ(clipboard.get(), "");
    testing::internal::CaptureStdout();
    clipboard.set("Exit");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    backend->busy = false;
    testing::internal::CaptureStdout();
    clipboard.set(std::string("a\0b", 3));
    // The first line echoes all three bytes passed in, the second only what was stored up to the
    // zero. The length is given because of the embedded zero: 22 for the label, 3 for the text, 1
    // line feed, then "a" and its line feed make 28.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Setting clipboard to: a\0b\na\n", 28));
}

// C and left Control together mean copy and nothing else. Right Control does not count, even with
// V and X both down.
TEST_F(ClipboardLogicTest, ShortcutsNeedLeftControl) {
    heldKeys = {Key::LControl, Key::C};
    EXPECT_TRUE(clipboard.isCopyShortcut());
    EXPECT_FALSE(clipboard.isCutShortcut());
    EXPECT_FALSE(clipboard.isPasteShortcut());
    heldKeys = {Key::RControl, Key::V, Key::X};
    EXPECT_FALSE(clipboard.isPasteShortcut());
    EXPECT_FALSE(clipboard.isCutShortcut());
}

}  // namespace
