// The reflex player: a person's play through the game's own world, on small levels made for
// each thing she must see and react to; what she knows and when; and that a seed plays the
// same attempt every time.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ReflexBatch.h"
#include "ReflexDice.h"
#include "ReflexPlayer.h"
#include "ReflexSight.h"
#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "world/EPlayer.h"
#include "world/Entity.h"
#include "world/LevelGeometry.h"
#include "world/World.h"

namespace {

constexpr int FloorRow = 57;  // the top of the floor is at y 912
constexpr int StartColumn = 3;

// A corridor `length` cells long: floor, brick below, Jane at its left end standing on it,
// the flag at its right end.
LevelFile corridor(int length) {
    LevelFile level;
    for (int x = 0; x < length; ++x)
        for (int y = FloorRow; y < static_cast<int>(LevelRows); ++y)
            level.tiles[x + LevelColumns * y] = y == FloorRow ? TileFloor : TileWall;
    for (int y = FloorRow - 4; y < FloorRow; ++y)
        for (int x = length - 4; x < length - 2; ++x) level.tiles[x + LevelColumns * y] = TileWin;
    level.player = {StartColumn * TileSize + TileSize / 2.f, (FloorRow - 1) * TileSize};
    return level;
}

void set(LevelFile& level, int x, int y, std::uint8_t kind) {
    level.tiles[static_cast<std::size_t>(x) + LevelColumns * static_cast<std::size_t>(y)] = kind;
}

// The centre of a character standing on the floor in column `x`.
glm::vec2 standing(int x) {
    return {x * TileSize + TileSize / 2.f, (FloorRow - 1) * TileSize};
}

TEST(ReflexPlayer, SeesEachThingOnHerWayAndGetsPastIt) {
    const struct {
        const char* name;
        std::function<void(LevelFile&)> build;
    } cases[] = {
        {"a spike strip, three wide",
         [](LevelFile& l) {
             for (int x = 20; x < 23; ++x) set(l, x, FloorRow, TileSpike);
         }},
        {"a pit four wide, to the bottom of the level",
         [](LevelFile& l) {
             for (int x = 20; x < 24; ++x)
                 for (int y = FloorRow; y < static_cast<int>(LevelRows); ++y) set(l, x, y, TileEmpty);
         }},
        {"a step up of two rows",
         [](LevelFile& l) {
             for (int x = 20; x < 40; ++x)
                 set(l, x, FloorRow - 1, TileWall), set(l, x, FloorRow - 2, TileFloor);
         }},
        {"a hanging rock, spikes a row over her head: any jump under it kills",
         [](LevelFile& l) {
             for (int x = 18; x < 28; ++x) {
                 set(l, x, FloorRow - 3, TileSpike);
                 for (int y = FloorRow - 6; y < FloorRow - 3; ++y) set(l, x, y, TileWall);
             }
             set(l, 30, FloorRow, TileSpike);  // and a spike just after it, to jump
         }},
        {"a standing cloud at her head's height",
         [](LevelFile& l) {
             l.records.push_back({TypeProjectile, standing(22) - glm::vec2(0.f, 8.f)});
         }},
        {"a Hatman in a pit on her way, two rows deep, so that his clouds fly under her feet",
         [](LevelFile& l) {
             for (int x = 20; x < 23; ++x) set(l, x, FloorRow, TileEmpty), set(l, x, FloorRow + 1, TileEmpty);
             l.records.push_back({TypeHatman, standing(21) + glm::vec2(0.f, 2.f * TileSize)});
         }},
        {"a checkpoint on her way is only a marker",
         [](LevelFile& l) { set(l, 20, FloorRow - 1, TileCheckpoint); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFile level = corridor(44);
        c.build(level);
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(seed);
            const ReflexAttempt attempt = playReflex(level, seed);
            EXPECT_EQ(attempt.end, ReflexAttempt::End::Won);
            EXPECT_EQ(attempt.health, EPlayer::FullHealth);
            EXPECT_LT(attempt.steps, 60 * 60);  // a minute: no dithering on the way
        }
    }
}

TEST(ReflexPlayer, GivesUpWhereNothingGetsHerOn) {
    LevelFile level = corridor(44);
    for (int y = FloorRow - 8; y < FloorRow; ++y) set(level, 20, y, TileWall);  // higher than any jump
    const ReflexAttempt attempt = playReflex(level, 1);
    EXPECT_EQ(attempt.end, ReflexAttempt::End::Stuck);
    EXPECT_EQ(attempt.health, EPlayer::FullHealth);
    EXPECT_LT(attempt.endAt.x, 20 * TileSize);
    EXPECT_LT(attempt.steps, ReflexTraits{}.maxSteps);  // patience runs out before the clock does
}

// A stone in a pit of spikes, five cells on either side: she must land on it and leave it
// again, and where she takes off decides both. Misjudging by a few pixels loses some
// attempts; judging exactly, none.
TEST(ReflexPlayer, MisjudgingDistancesCostsAttemptsWhereTheRoomIsSmall) {
    LevelFile level = corridor(50);
    for (int x = 24; x < 35; ++x) set(level, x, FloorRow, x == 29 ? TileFloor : TileSpike);
    const auto wins = [&](float misjudge) {
        ReflexTraits traits;
        traits.misjudgePixels = misjudge;
        int won = 0;
        for (std::uint32_t seed = 1; seed <= 24; ++seed)
            won += playReflex(level, seed, traits).end == ReflexAttempt::End::Won;
        return won;
    };
    EXPECT_EQ(wins(0.f), 24);
    const int human = wins(ReflexTraits{}.misjudgePixels);
    EXPECT_LT(human, 24);
    EXPECT_GT(human, 0);
}

TEST(ReflexPlayer, ASeedPlaysTheSameAttemptEveryTime) {
    LevelFile level = corridor(60);
    for (int x = 24; x < 26; ++x) set(level, x, FloorRow, TileSpike);
    for (int x = 22; x < 28; ++x)
        for (int y = FloorRow - 6; y < FloorRow - 3; ++y) set(level, x, y, TileWall);
    level.records.push_back({TypeHatman, standing(50)});  // throws at her as she comes
    std::set<std::string> distinct;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Replay first, second;
        const ReflexAttempt a = playReflex(level, seed, {}, std::nullopt, &first);
        const ReflexAttempt b = playReflex(level, seed, {}, std::nullopt, &second);
        EXPECT_EQ(a.end, b.end);
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.health, b.health);
        EXPECT_EQ(a.endAt, b.endAt);
        EXPECT_EQ(first.write(), second.write());
        EXPECT_EQ(first.steps, static_cast<std::uint32_t>(a.steps));  // every update's input
        distinct.insert(first.write());
    }
    EXPECT_GT(distinct.size(), 1u) << "the seeds play alike: the chance is not used";
}

// What comes into view is unknown to her until a reaction time later, 150 to 300 ms, drawn
// anew for each thing that appears; what the screen does not show she never knows.
TEST(ReflexSight, KnowsOnlyWhatTheScreenShowedAReactionTimeAgo) {
    World world;
    world.tileMap.setTile(10, 10, TileSpike);  // in the first view
    world.tileMap.setTile(40, 10, TileWall);   // right of it: 640 pixels on
    world.tileMap.setTile(10, 40, TileFloor);  // below it
    std::set<int> delays;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        ReflexDice dice(seed);
        ReflexSight sight(world);
        world.camera = {0.f, 0.f};
        int known = -1;
        for (int step = 0; step < 30; ++step) {
            sight.look(world, step, dice, 150, 300);
            if (known < 0 && sight.kindAt(10, 10) != ReflexSight::Unknown) known = step;
        }
        ASSERT_GE(known, 9) << "150 ms is 9 steps";
        ASSERT_LE(known, 18) << "300 ms is 18 steps";
        delays.insert(known);
        EXPECT_EQ(sight.kindAt(10, 10), TileSpike);
        EXPECT_EQ(sight.kindAt(24, 19), TileEmpty);  // the view's far corner
        EXPECT_EQ(sight.kindAt(40, 10), ReflexSight::Unknown);
        EXPECT_EQ(sight.kindAt(10, 40), ReflexSight::Unknown);
        EXPECT_EQ(sight.kindAt(25, 10), ReflexSight::Unknown);  // just past the view's right edge

        // The view moves on: what it brings is new, noticed a reaction later, what was known stays.
        world.camera = {400.f, 0.f};
        int wallKnown = -1;
        for (int step = 30; step < 60; ++step) {
            sight.look(world, step, dice, 150, 300);
            if (wallKnown < 0 && sight.kindAt(40, 10) != ReflexSight::Unknown) wallKnown = step;
        }
        EXPECT_GE(wallKnown, 39);
        EXPECT_LE(wallKnown, 48);
        EXPECT_EQ(sight.kindAt(40, 10), TileWall);
        EXPECT_EQ(sight.kindAt(10, 10), TileSpike);
    }
    EXPECT_GT(delays.size(), 4u) << "a reaction time drawn anew each time";
}

TEST(ReflexBatch, CheckpointsInOrderAndFiguresFromEach) {
    LevelFile level = corridor(80);
    set(level, 50, FloorRow - 1, TileCheckpoint);
    set(level, 20, FloorRow - 1, TileCheckpoint);
    for (int x = 30; x < 33; ++x) set(level, x, FloorRow, TileSpike);
    EXPECT_EQ(checkpointsOf(level), (std::vector<glm::ivec2>{{20, FloorRow - 1}, {50, FloorRow - 1}}));
    EXPECT_EQ(checkpointStanding({20, FloorRow - 1}), standing(20));

    const ReflexFigures figures = reflexFigures(level, 1, 4, 2);
    EXPECT_EQ(figures.attempts, 4);
    EXPECT_EQ(figures.wins, 4);
    EXPECT_EQ(figures.reached, (std::vector<int>{4, 4}));
    EXPECT_EQ(figures.fromCheckpoint, (std::vector<int>{2, 2}));
    EXPECT_EQ(figures.onFromCheckpoint, (std::vector<int>{2, 2}));
    EXPECT_TRUE(figures.failedAt.empty());
}

}  // namespace
