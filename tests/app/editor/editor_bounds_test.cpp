// Nothing the editor places lands outside the level, and what a level file already holds
// outside it is kept and named by the route check.
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>

#include "world/EHatman.h"
#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;

// Starts every test in edit mode. Camera and cursor are set directly, so a test can point at
// places outside the level.
class EditorBoundsTest : public WorldTest {
protected:
    // The state must be entered before D can switch it to edit mode. If the assertion fails, the
    // test body is skipped and TearDown still runs.
    void SetUp() override {
        WorldTest::SetUp();
        playing->enter();
        playing->onKey(K::D);
        ASSERT_TRUE(playing->editMode);
    }
    // Lets go of both buttons, since a test that stops inside click would leave one held.
    void TearDown() override {
        mouseButton(false, false);
        mouseButton(true, false);
        WorldTest::TearDown();
    }
    void frame() { playing->step(Step, {}); }
    // A button held for one frame and let go in the next; right: the other button.
    void click(bool right) {
        mouseButton(right, true);
        frame();
        mouseButton(right, false);
        frame();
    }
};

TEST_F(EditorBoundsTest, HatmanPlayerAndPaintAreRefusedOutsideTheLevel) {
    enum class Act { Hatman, Drag, Paint };
    struct Case {
        const char* name;
        glm::vec2 camera;
        glm::ivec2 cursor;  // window pixels
        Act act;
        bool refused;
    };
    // Each action has a refused case, and Hatman and Drag also have an accepted one, so refusing
    // everything would fail too.
    const Case cases[] = {
        {"Hatman left of the wall", {-100.f, 0.f}, {100, 300}, Act::Hatman, true},
        {"Hatman under the floor", {0.f, 900.f}, {100, 300}, Act::Hatman, true},
        {"Hatman on the first cell", {-100.f, 0.f}, {201, 300}, Act::Hatman, false},
        {"player right of the level", {3900.f, 0.f}, {500, 300}, Act::Drag, true},
        {"player inside", {3900.f, 0.f}, {300, 300}, Act::Drag, false},
        {"paint above the level", {0.f, -200.f}, {100, 100}, Act::Paint, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal left over from the case before would otherwise be read as this one's answer.
        playing->editor.status.clearMessage();
        playing->camera = c.camera;
        gHandler.setMousePosition(c.cursor.x, c.cursor.y);
        const std::size_t entities = playing->entities.size();
        const glm::vec2 start = player->position;
        // Taken before the action, because the player moves during a drag: `start` is where a
        // refused drag must leave her, `at` where an accepted one must put her.
        const glm::vec2 at = playing->editor.cursorWorld();
        switch (c.act) {
            case Act::Hatman:
                playing->onKey(K::H);
                EXPECT_EQ(playing->entities.size(), entities + (c.refused ? 0 : 1));
                break;
            case Act::Drag:
                click(true);
                EXPECT_EQ(player->position, c.refused ? start : at);
                break;
            case Act::Paint:
                click(false);
                break;
        }
        const std::string message = playing->editor.status.messageText();
        // With a start position of 0, rfind can only match at index 0, so this asks whether the
        // message begins with the text. Comparing with c.refused also makes an accepted action
        // fail if it reports a refusal.
        EXPECT_EQ(message.rfind("Outside the level: ", 0) == 0, c.refused) << message;
    }
}

TEST_F(EditorBoundsTest, LoadKeepsRecordsOutsideAndTheCheckNamesThem) {
    // Spawned straight into the world, past the editor's own refusal, which is how a record
    // outside the level gets into the file.
    spawn<EHatman>({-40.f, 300.f});
    spawn<EHatman>({200.f, 300.f});
    playing->saveLevel("Level.lvl");
    // Retired entities leave the list at the end of the update, so the frame comes before the
    // load. The two counted afterwards then come from the file.
    for (Entity* entity : nonPlayers()) playing->retire(entity);
    frame();
    playing->onKey(K::L);
    frame();
    ASSERT_EQ(nonPlayers().size(), 2u);
    EXPECT_EQ(static_cast<EHatman*>(nonPlayers()[0])->position, glm::vec2(-40.f, 300.f));

    playing->onKey(K::V);
    frame();  // a level without "Win" is answered at once, on the next frame
    EXPECT_EQ(playing->editor.status.messageText(),
              "No route to Win: the level has no Win tile | Outside the level: Hatman at (-40, 300)");
    EXPECT_THAT(playing->editor.status.messageText(), testing::Not(testing::HasSubstr("(200, 300)")));
}

}  // namespace
