// The route V finds is proved by the game's world before it is drawn; W plays what V found
// (the route, the route the world loses, a naive player that wins) in the editor's world and
// puts everything back; Shift+W saves the proven route as a replay of the level.
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor/editor_fixture.h"
#include "app/level/LevelStore.h"
#include "app/level/ReplayRun.h"
#include "ui/KeyBindings.h"
#include "world/EHatman.h"
#include "world/world_fixture.h"

namespace {

constexpr int KeyD = sf::Keyboard::D, KeyS = sf::Keyboard::S, KeyV = sf::Keyboard::V, KeyW = sf::Keyboard::W,
              KeyG = sf::Keyboard::G;

class EditorRouteTest : public EditingTest {
protected:
    bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

    // A floor from the player to a flag 14 cells to her right; Hatmen stand on the floor.
    void course(std::initializer_list<float> hatmen) {
        paintRow(50, 0, 40, TileFloor);
        paintColumn(22, 46, 49, TileWin);
        player->setPosition({128.f, 784.f});
        for (const float x : hatmen) spawn<EHatman>({x, 784.f});
        frame();
    }
    void check() {
        playing->onKey(KeyV);
        for (int i = 0; i < 6000 && editor().routes.checking(); ++i) frame();
        ASSERT_FALSE(editor().routes.checking());
    }
};

TEST_F(EditorRouteTest, ARouteIsDrawnAsOneOnlyWhenTheGamesWorldWinsIt) {
    struct Case {
        const char* name;
        std::initializer_list<float> hatmen;
        bool proven;
        const char* says;     // the message's start: the worst finding
        const char* watches;  // the message once W starts
    };
    const Case cases[] = {
        // Holding Right wins a floor to the flag: that comes first, and W shows it.
        {"open floor",
         {},
         true,
         "Won by holding Right: this level needs no skill | ",
         "Watching the naive run, holding Right: "},
        // The search leaves enemies out; a crowd on the way throws her back until the route's keys run out.
        {"a crowd of Hatmen",
         {176.f, 192.f, 208.f, 224.f, 240.f, 256.f, 272.f, 288.f, 304.f, 320.f},
         false,
         "Route found, but the game's world does not win it: ",
         "Watching the route the world loses: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        course(c.hatmen);
        check();
        ASSERT_TRUE(editor().routes.verdict.check().result().routeFound);
        EXPECT_EQ(editor().routes.routeProven, c.proven);
        EXPECT_EQ(editor().overlay.routeReachesWin, c.proven)
            << "a route the world loses is drawn as a warning";
        EXPECT_NE(editor().overlay.route, nullptr);
        EXPECT_TRUE(startsWith(message(), c.says)) << message();
        playing->onKey(KeyW);
        EXPECT_TRUE(editor().watching()) << "what V found is watched";
        EXPECT_TRUE(startsWith(message(), c.watches)) << message();
    }
}

TEST_F(EditorRouteTest, WatchingPlaysTheRouteAndStoppingPutsTheWorldBack) {
    enum class Stop { Key, Click, RunsToTheFlag };
    const std::pair<const char*, Stop> cases[] = {
        {"a key", Stop::Key}, {"a click", Stop::Click}, {"the route's end", Stop::RunsToTheFlag}};
    for (const auto& [name, stop] : cases) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        course({560.f});  // a Hatman past the flag, walking while the route plays
        check();
        ASSERT_TRUE(editor().routes.routeProven);
        playing->camera = {40.f, 500.f};
        const WorldState before = state();

        playing->onKey(KeyW);
        ASSERT_TRUE(editor().watching());
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_GT(player->position.x, before.position.x + 8.f) << "Jane runs the route";
        EXPECT_NE(playing->camera, before.camera) << "the camera follows her";
        EXPECT_FALSE(state() == before);

        switch (stop) {
            case Stop::Key:
                playing->onKey(KeyD);  // even D only stops the watch
                EXPECT_TRUE(playing->editMode);
                break;
            case Stop::Click:
                mouseButton(false, true);
                frame();
                frame();  // still held: paints nothing
                mouseButton(false, false);
                break;
            case Stop::RunsToTheFlag:
                for (int i = 0; i < 6000 && editor().watching(); ++i) frame();
                EXPECT_TRUE(startsWith(message(), "Watched the naive run, holding Right: won at "))
                    << message();
                break;
        }
        EXPECT_FALSE(editor().watching());
        frame();
        EXPECT_TRUE(state() == before);
        EXPECT_FALSE(playing->quitRequested) << "the watched win does not end play";
        EXPECT_EQ(playing->ending, PlayHud::Ending::None);
    }
}

// A route the world loses is played to where it ends; that moment stays on screen, still,
// before the level comes back as it was.
TEST_F(EditorRouteTest, WatchingARouteTheWorldLosesHoldsItsEndThenPutsTheWorldBack) {
    course({176.f, 192.f, 208.f, 224.f, 240.f, 256.f, 272.f, 288.f, 304.f, 320.f});
    check();
    ASSERT_FALSE(editor().routes.routeProven);
    const WorldState before = state();
    playing->onKey(KeyW);
    ASSERT_TRUE(editor().watching());
    EXPECT_TRUE(startsWith(message(), "Watching the route the world loses: any key")) << message();
    // Until it ends: "... died at 9.5 s" (or ran out), then held.
    for (int i = 0; i < 6000 && editor().watching() && message().find(" at ") == std::string::npos; ++i)
        frame();
    ASSERT_TRUE(editor().watching());
    ASSERT_NE(message().find(" at "), std::string::npos) << message();
    const WorldState ended = state();
    EXPECT_FALSE(ended == before);
    frame();
    EXPECT_TRUE(state() == ended) << "the end stands still while it is shown";
    EXPECT_TRUE(editor().watching());
    for (int i = 0; i < 6000 && editor().watching(); ++i) frame();
    EXPECT_TRUE(startsWith(message(), "Watched the route the world loses: ")) << message();
    EXPECT_TRUE(state() == before);
    EXPECT_FALSE(playing->quitRequested);
}

TEST_F(EditorRouteTest, ShiftWSavesTheRouteAsAReplayThatWinsTheSavedLevel) {
    course({});
    playing->onKey(KeyW);
    EXPECT_FALSE(editor().watching());
    EXPECT_TRUE(startsWith(message(), "Nothing to watch")) << message();

    check();
    playing->onKey(KeyS);
    playing->onKeyPress(KeyW, {false, true});  // Shift+W
    EXPECT_FALSE(editor().watching());
    EXPECT_TRUE(startsWith(message(), "Saved the route to Level.qvr (")) << message();

    LevelFile level;
    ASSERT_TRUE(readLevel("Level.lvl", level).ok);
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFor("Level.qvr", level, "Level.lvl", replay, error)) << error;
    EXPECT_EQ(playOn(level, replay).kind, ReplayEnd::Kind::Won);

    // A write that cannot replace the file is said as a failed level save is.
    std::filesystem::remove("Level.qvr");
    std::filesystem::create_directory("Level.qvr");
    std::filesystem::create_directory("Level.qvr/keep");
    testing::internal::CaptureStderr();
    playing->onKeyPress(KeyW, {false, true});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(startsWith(message(), "Could not save Level.qvr: ")) << message();
    EXPECT_NE(err.find("Could not save Level.qvr: "), std::string::npos) << err;
}

TEST_F(EditorRouteTest, WGivesWayToAPlayBindingOnTheSameKey) {
    course({});
    check();
    const int jump = keyJump;
    keyJump = KeyW;
    playing->onKey(KeyW);
    keyJump = jump;
    EXPECT_FALSE(editor().watching());
    playing->onKey(KeyG);  // the editor's keys still work
    EXPECT_TRUE(editor().overlay.grid);
    playing->onKey(KeyW);
    EXPECT_TRUE(editor().watching());
}

// Every level shipped in assets/: the search's route wins in the game's world too, Hatmen
// and clouds included.
// The shipped levels' file names, read when the tests are listed: one test each, so that each
// whole check (route, naive players, margin) has the time limit to itself.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QV_ASSETS_DIR, error))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedLevelRoute : public EditorRouteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLevelRoute, TheGamesWorldWinsTheRouteFound) {
    ASSERT_TRUE(loadLevelInto(*playing, std::string(QV_ASSETS_DIR) + "/" + GetParam()).ok);
    frame();
    check();
    ASSERT_TRUE(editor().routes.verdict.check().result().routeFound) << message();
    EXPECT_TRUE(editor().routes.routeProven) << message();
}

INSTANTIATE_TEST_SUITE_P(EditorRouteTest, ShippedLevelRoute, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             std::string name = level.param.substr(0, level.param.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
