// The shipped level can be finished: the real entity code plays it with scripted keys,
// Hatmen and their stink clouds included, until the player touches the "Win" flag.
#include <cmath>
#include <filesystem>
#include <iterator>

#include "world/world_fixture.h"

namespace {

// Keys held for a stretch of play; while jump is held the player hops again on every landing.
struct Segment {
    float seconds;  // whole tenths: 6 updates each
    bool left;
    bool right;
    bool jump;
};

// The route described atop tools/level/level.txt ("surface" is the row a path's top tiles are
// on), run and hopped, found by searching held keys a tenth of a second at a time. It stomps
// all five Hatmen and takes no hit.
// clang-format off
const Segment route[] = {
    // seconds left   right  jump      step of the route: what the segment gets past
    {2.8f,     false, true,  false},  // 1. run from column 3 on surface 52 to column 9
    {8.5f,     false, true,  true },  // 1-3. steps to 50, spikes, pit, stomp Hatman 1, up to 49
    {0.2f,     false, true,  false},  // 3. land on the first slab (48)
    {0.2f,     true,  false, false},  //    and brake
    {7.8f,     false, true,  true },  // 3-4. slabs, drop to 50, spikes, the stink, stomp Hatman 2
    {1.4f,     true,  false, false},  // 5. brake onto the second stair (48)
    {1.4f,     false, false, true },  //    hop straight up two more
    {0.1f,     false, true,  false},
    {4.2f,     false, true,  true },  //    the stairs to the ledge on 42, its spike
    {0.5f,     true,  false, false},  //    stomp Hatman 3, braking
    {0.1f,     false, true,  false},
    {6.4f,     false, true,  true },  // 5-6. spikes, stomp Hatman 4, landing on 49, pillars
    {1.2f,     true,  false, false},  // 6. brake onto the goal terrace (45)
    {4.7f,     false, true,  true },  // 7. spikes, steps to the dais on 42, stomp Hatman 5
    {0.1f,     false, true,  false},  //    touch the flag in column 187
};
// clang-format on

using LevelRoute = WorldTest;

TEST_F(LevelRoute, ScriptedKeysReachTheWinTileOfTheShippedLevel) {
    std::filesystem::copy_file(std::filesystem::path(QV_ASSETS_DIR) / "Level.lvl", "Level.lvl",
                               std::filesystem::copy_options::overwrite_existing);
    playing->loadLevel("Level.lvl");
    playing->step(game->dt, {});
    ASSERT_GT(playing->entities.size(), 1u) << "the level's enemies stay in";

    // As in the game: the player first, then the rest of the walk, the camera and removals.
    // The game would end the process at the end of the update that sets quitRequested;
    // here the loop stops instead.
    bool ended = false;
    std::size_t segmentIndex = 0;
    for (; segmentIndex < std::size(route) && !ended; ++segmentIndex) {
        const Segment& segment = route[segmentIndex];
        const long frames = std::lround(segment.seconds * 60.f);
        EPlayer::Controls keys;
        keys.left = segment.left;
        keys.right = segment.right;
        keys.jump = segment.jump;
        for (long i = 0; i < frames && !ended; ++i) {
            player->step(game->dt, keys);
            ended = playing->quitRequested;
            if (!ended) playing->step(game->dt, {});
        }
    }
    SCOPED_TRACE(testing::Message() << "ended in row " << segmentIndex << " of the route");
    ASSERT_TRUE(ended) << "the script ran out at (" << player->position.x << ", " << player->position.y << ")";
    EXPECT_GT(player->health, 0) << "died at (" << player->position.x << ", " << player->position.y << ")";
    // The flag stands in column 187 of row 41.
    EXPECT_NEAR(player->position.x, 187 * 16, 24.f);
    EXPECT_NEAR(player->position.y, 41 * 16, 24.f);
}

}  // namespace
