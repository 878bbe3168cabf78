// The shipped level can be finished by a person: the real entity code plays it with
// scripted keys as a replay, Hatmen and their stink clouds included, until the player touches the
// "Win" flag, and it still does when every key change comes a tenth of a second early or
// late, as a person's timing would.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <vector>

#include "app/level/LevelStore.h"
#include "app/level/ReplayRun.h"
#include "world/world_fixture.h"

namespace {

// Keys held for a stretch of play; while jump is held the player hops again on every landing.
struct Segment {
    int frames;  // updates of 1/60 s
    bool left;
    bool right;
    bool jump;
};

// The route described atop tools/level/level.txt.
// clang-format off
const Segment route[] = {
    // frames left   right  jump     what the segment gets past
    {30,     false, false, false},  // look around
    {60,     false, true,  false},  // run from column 14 on surface 46
    {3000,   false, true,  true },  // and hop to the flag in column 239
};
// clang-format on

struct Outcome {
    bool ended = false;  // the game asked to end: the flag or death
    bool alive = false;
    glm::vec2 at{0.f, 0.f};
};

class LevelRoute : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(readLevel((std::filesystem::path(QV_ASSETS_DIR) / "Level.lvl").string(), level).ok);
    }

    // Plays the route as a replay on a freshly loaded level, the change into segment i + 1
    // moved by shifts[i] frames, through the same headless run as check_level --replay.
    Outcome play(const std::vector<int>& shifts) {
        std::vector<int> changes;  // the frame at which each later segment starts
        int frame = 0;
        for (std::size_t i = 0; i + 1 < std::size(route); ++i) {
            frame += route[i].frames;
            changes.push_back(std::max(changes.empty() ? 0 : changes.back(), frame + shifts[i]));
        }
        const int end =
            std::max(changes.empty() ? 0 : changes.back(), frame) + route[std::size(route) - 1].frames;

        Replay replay;
        std::size_t segment = 0;
        for (int f = 0; f < end; ++f) {
            while (segment < changes.size() && f >= changes[segment]) ++segment;
            const Segment& held = route[segment];
            PlayInput input;
            input.left = held.left;
            input.right = held.right;
            input.jump = held.jump;
            replay.append(input);
        }
        World world;
        setUpPlay(world, level);
        const ReplayEnd played = runReplay(world, replay);
        return {played.kind != ReplayEnd::Kind::Quit, played.health > 0, world.player->position};
    }

    LevelFile level;
};

TEST_F(LevelRoute, ScriptedKeysWinTheShippedLevelWithAPersonsTiming) {
    const Outcome exact = play(std::vector<int>(std::size(route), 0));
    ASSERT_TRUE(exact.ended && exact.alive)
        << "on exact timing the route ended at (" << exact.at.x << ", " << exact.at.y << "), "
        << (exact.ended ? "dead" : "still playing");
    // The flag: columns 239 and 240, rows 48 to 51.
    EXPECT_NEAR(exact.at.x, 240 * 16, 24.f);
    EXPECT_NEAR(exact.at.y, 50 * 16, 32.f);

    constexpr int Runs = 200;
    int won = 0;
    std::uniform_int_distribution<int> shift(-6, 6);
    for (int run = 0; run < Runs; ++run) {
        std::mt19937 random(static_cast<unsigned>(run));
        std::vector<int> shifts(std::size(route));
        for (int& s : shifts) s = shift(random);
        const Outcome outcome = play(shifts);
        if (outcome.ended && outcome.alive) ++won;
    }
    std::cout << "won alive in " << won << " of " << Runs
              << " runs with every key change moved by -6..+6 frames (" << 100 * won / Runs << " %)\n";
    EXPECT_GE(won * 10, Runs * 9) << "a route that needs frame-exact timing";
}

}  // namespace
