// The editor's keys as a player meets them: bindings that take its plain keys, chords whose
// modifiers come only with the key event, the hint line and what undo and redo say.
#include <gmock/gmock.h>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/GameEvents.h"
#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;
using testing::HasSubstr;

class EditorKeysTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Cells below are counted from the window's corner at the level's corner.
        playing->camera = {0.f, 0.f};
        playing->enter();
    }
    void TearDown() override {
        mouseButton(false, false);
        WorldTest::TearDown();
    }
    void frame() { playing->step(Step, {}); }
    void chord(int code, bool shift = false) {
        playing->onKeyPress(code, {true, shift});
        frame();
    }
    // A stroke with the left button along window row y, from x0 to x1, two frames.
    void stroke(int x0, int x1, int y) {
        mouseButton(false, true);
        for (int x : {x0, x1}) {
            gHandler.setMousePosition(x, y);
            frame();
        }
        mouseButton(false, false);
        frame();
    }
    // A key event, or with another type an event of that type alone.
    static sf::Event keyEvent(sf::Event::EventType type, int code, bool control, bool shift) {
        sf::Event event;
        event.type = type;
        event.key = {static_cast<K::Key>(code), false, control, shift, false};
        return event;
    }
};

TEST_F(EditorKeysTest, WasdTakesDAndSAndTheAlternativesStillSwitchAndSave) {
    keyUp = K::W, keyLeft = K::A, keyDown = K::S, keyRight = K::D;
    playing->onKey(K::D);
    EXPECT_FALSE(playing->editMode) << "D runs right";
    playing->onKey(K::F1);
    ASSERT_TRUE(playing->editMode);
    frame();
    EXPECT_THAT(playing->editor.status.statusText(), HasSubstr("Ctrl+S save, L load"));
    EXPECT_THAT(playing->editor.status.hintText(), HasSubstr("F1 leave"));

    playing->onKey(K::S);  // scrolls down, never saves
    playing->onKey(K::D);
    EXPECT_TRUE(playing->editMode);
    EXPECT_FALSE(std::filesystem::exists("Level.lvl"));
    EXPECT_EQ(playing->editor.status.messageText(), "");

    chord(K::S);
    EXPECT_TRUE(std::filesystem::exists("Level.lvl"));
    EXPECT_EQ(playing->editor.status.messageText(), "Saved Level.lvl (16396 bytes)");
    playing->onKey(K::F1);
    EXPECT_FALSE(playing->editMode);
}

// The backdrop can be switched off for editing; play always shows it, and the editor keeps
// its own choice.
TEST_F(EditorKeysTest, ASwitchesTheBackdropInTheEditorOnly) {
    const struct {
        const char* name;
        int key;
        bool chord;
        bool shown;
    } steps[] = {
        {"A in play does nothing", K::A, false, true},
        {"into the editor: still shown", K::D, false, true},
        {"A in the editor", K::A, false, false},
        {"back to play: shown", K::D, false, true},
        {"the editor again: off as it was left", K::D, false, false},
        {"Ctrl+A", K::A, true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.chord)
            chord(s.key);
        else
            playing->onKey(s.key);
        frame();
        EXPECT_EQ(playing->backdrop.shown, s.shown);
    }
    keyLeft = K::A;  // a binding on A: the plain key runs, the chord still switches
    playing->onKey(K::A);
    frame();
    EXPECT_TRUE(playing->backdrop.shown);
    chord(K::A);
    EXPECT_FALSE(playing->backdrop.shown);
    keyLeft = K::Left;
}

TEST_F(EditorKeysTest, HintNamesTheMouseShiftRedoAndTheWayOut) {
    playing->onKey(K::D);
    frame();
    EXPECT_EQ(
        playing->editor.status.statusText(),
        "Level.lvl | Brush: Floor, pencil | 1-5 tiles, 0 erase | B pencil, K fill, R rectangle, E select | "
        "H Hatman, X remove | G grid, A backdrop, V check | S save, L load, Ctrl+O open, Ctrl+Shift+S save "
        "as, Ctrl+N new | Tab fewer lines");
    EXPECT_EQ(playing->editor.status.hintText(),
              "Left-drag paint, right-drag Jane, Shift fast pan | Ctrl+Z undo, Ctrl+Y redo | D leave");
    keyJump = K::Num3;  // a binding on one brush moves the four to Ctrl
    frame();
    EXPECT_THAT(playing->editor.status.statusText(), HasSubstr("| Ctrl+1-5 tiles, 0 erase |"));
    playing->onKey(K::K);  // the tool is named with the brush
    frame();
    EXPECT_THAT(playing->editor.status.statusText(), HasSubstr("Brush: Floor, fill |"));
    playing->onKey(K::Num5);  // the brush next to the flag's
    frame();
    EXPECT_EQ(playing->editor.brush, TileCheckpoint);
    EXPECT_THAT(playing->editor.status.statusText(), HasSubstr("Brush: Checkpoint, fill |"));
}

TEST_F(EditorKeysTest, UndoAndRedoSayWhatTheyDid) {
    playing->onKey(K::D);
    stroke(10, 100, 10);  // cells 0 to 3 of the top row
    gHandler.setMousePosition(300, 200);
    playing->onKey(K::H);
    const struct {
        int code;
        bool shift;
        const char* message;
    } steps[] = {
        {K::Z, false, "Undid: Hatman placed"}, {K::Z, false, "Undid: stroke of 4 tiles"},
        {K::Z, false, "Nothing to undo"},      {K::Y, false, "Redid: stroke of 4 tiles"},
        {K::Z, true, "Redid: Hatman placed"},  {K::Y, false, "Nothing to redo"},
    };
    for (const auto& s : steps) {
        chord(s.code, s.shift);
        EXPECT_EQ(playing->editor.status.messageText(), s.message);
    }
}

// xdotool and remote desktops press and release a chord within a millisecond: by the time
// the event is handled, the keyboard holds nothing, and only the event knows Ctrl was down.
TEST_F(EditorKeysTest, ChordsAndShiftComeFromTheKeyEvents) {
    GameEvents events(*game);
    events.handle(keyEvent(sf::Event::KeyPressed, K::D, false, false));
    ASSERT_TRUE(playing->editMode);
    stroke(10, 10, 10);
    ASSERT_EQ(playing->tileMap.getTile(0, 0), TileFloor);
    events.handle(keyEvent(sf::Event::KeyPressed, K::Z, true, false));
    EXPECT_EQ(playing->tileMap.getTile(0, 0), TileEmpty);
    events.handle(keyEvent(sf::Event::KeyPressed, K::Z, true, true));
    EXPECT_EQ(playing->tileMap.getTile(0, 0), TileFloor);

    // Shift for the fast camera: a modifier's own event reports the state before it.
    const struct {
        sf::Event event;
        bool shift;
    } seen[] = {
        {keyEvent(sf::Event::KeyPressed, K::LShift, false, false), true},
        {keyEvent(sf::Event::KeyPressed, K::Right, false, true), true},
        {keyEvent(sf::Event::KeyReleased, K::LShift, false, true), false},
        {keyEvent(sf::Event::KeyPressed, K::RShift, false, false), true},
        {keyEvent(sf::Event::LostFocus, 0, false, false), false},  // its release would never be heard
        {keyEvent(sf::Event::KeyReleased, K::Right, false, true), true},
    };
    for (const auto& s : seen) {
        events.handle(s.event);
        EXPECT_EQ(game->modifiers.shift, s.shift);
    }
}

TEST_F(EditorKeysTest, TabShrinksTheStripToOneLineAndTheStripNamesTheLastRowsItCovers) {
    playing->onKey(K::D);
    frame();
    frame();  // the strip is laid out for the lines drawn last
    EditorStatus& status = playing->editor.status;
    const float full = status.stripHeight();
    ASSERT_TRUE(status.hint.visible);

    playing->onKey(K::Tab);
    frame();
    frame();
    EXPECT_EQ(status.statusText(), "Level.lvl | Brush: Floor, pencil | Tab keys");
    EXPECT_FALSE(status.hint.visible);
    EXPECT_LT(status.stripHeight(), full) << "the hint's lines are gone";
    playing->onKeyPress(K::Tab, {true, false});  // the chord does the same
    frame();
    frame();
    EXPECT_TRUE(status.hint.visible);
    EXPECT_FLOAT_EQ(status.stripHeight(), full);
    EXPECT_THAT(status.statusText(), HasSubstr("Ctrl+N new | Tab fewer lines"));

    // At the play scale the window shows 320 world pixels; the strip covers its bottom part.
    struct Case {
        const char* name;
        float cameraY;
        bool shrunk;
        bool said;  // the level's last rows lie under the strip
    };
    const Case cases[] = {
        {"the level's bottom at the window's", LevelHeight - 320.f, false, true},
        {"the same, shrunk", LevelHeight - 320.f, true, true},
        {"the bottom just under the strip's top", LevelHeight - 300.f, false, true},
        {"the level's bottom above the strip", LevelHeight - 100.f, false, false},
        {"the level going on below the window", 0.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (playing->editor.keyList == c.shrunk) playing->onKey(K::Tab);
        playing->camera = {0.f, c.cameraY};
        frame();
        frame();
        const float stripTop = c.cameraY + (640.f - status.stripHeight()) / WorldScale;
        const int first = static_cast<int>(std::floor(stripTop / TileSize));
        const std::string said = first == 63 ? "| Row 63 is under this strip"
                                             : "| Rows " + std::to_string(first) + "-63 are under this strip";
        if (c.said)
            EXPECT_THAT(status.statusText(), testing::EndsWith(said));
        else
            EXPECT_THAT(status.statusText(), testing::Not(HasSubstr("under this strip")));
    }
}

}  // namespace
