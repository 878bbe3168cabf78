// V's verdict on small crafted levels: one answer line, the worst first (no route, a route the
// game's world loses, a naive player that wins, a short timing margin, empty columns past the
// flag), what W then watches and the way drawn.
#include <gtest/gtest.h>

#include "app/level/LevelVerdict.h"
#include "world/Entity.h"

namespace {

constexpr int FloorRow = 50;

struct Crafted {
    LevelFile level;
    Crafted() { level.player = {40.f, 16.f * FloorRow - CharacterHalfSize.y}; }  // on the floor at column 2
    void set(int x, int y, std::uint8_t kind) { level.tiles[x + LevelColumns * y] = kind; }
    void row(int y, int x0, int x1, std::uint8_t kind) {
        for (int x = x0; x <= x1; ++x) set(x, y, kind);
    }
    void block(int x0, int y0, int x1, int y1, std::uint8_t kind) {
        for (int y = y0; y <= y1; ++y) row(y, x0, x1, kind);
    }
    void hatman(float x) {
        level.records.push_back({TypeHatman, {x, 16.f * FloorRow - CharacterHalfSize.y}});
    }
};

// A floor to a flag a few seconds to the right: holding Right wins.
Crafted floorToFlag(int lastFloor) {
    Crafted c;
    c.row(FloorRow, 0, lastFloor, TileFloor);
    c.block(22, FloorRow - 4, 22, FloorRow - 1, TileWin);
    return c;
}

// Right up two steps, then back left over the start along a shelf to the flag: no naive way
// of holding keys wins it, a person does easily. The floor runs to the level's right edge, a wall
// closing the way on.
Crafted upAndBack(int lastFloor) {
    Crafted c;
    c.row(FloorRow, 0, lastFloor, TileFloor);
    c.block(30, 30, 30, FloorRow - 1, TileWall);
    c.block(24, FloorRow - 2, 29, FloorRow - 1, TileFloor);  // two rows up from the floor
    c.row(FloorRow - 4, 17, 21, TileFloor);                  // two more, back to the left
    c.row(FloorRow - 6, 5, 14, TileFloor);                   // the shelf, two more
    c.block(6, FloorRow - 8, 6, FloorRow - 7, TileWin);
    return c;
}

TEST(LevelVerdict, OneAnswerLineWorstFirstAndWhatWWatches) {
    struct Case {
        const char* name;
        Crafted level;
        const char* starts;    // the answer's start
        const char* contains;  // and a later part of it, or null
        LevelVerdict::Watch watch;
        bool proven;
        bool fine;
    };
    Crafted crowd = floorToFlag(255);
    for (float x = 176.f; x <= 320.f; x += 16.f) crowd.hatman(x);
    Crafted noFlag;
    noFlag.row(FloorRow, 0, 255, TileFloor);
    const Case cases[] = {
        {"a floor to the flag", floorToFlag(255), "Won by holding Right: this level needs no skill", nullptr,
         LevelVerdict::Watch::NaiveRun, true, false},
        {"a route that needs a person", upAndBack(255), "Route to Win found: ",
         " s of play | Route holds 100 % of timings +-3 steps", LevelVerdict::Watch::Route, true, true},
        // The search leaves the Hatmen out; in the world they throw her back.
        {"a crowd of Hatmen on the way", crowd, "Route found, but the game's world does not win it: ",
         " | Won by holding Right: this level needs no skill", LevelVerdict::Watch::LostRoute, false, false},
        {"empty sky past the flag", upAndBack(30),
         "Columns 31\xE2\x80\x94"
         "255 are empty: a player sees them at the flag | Route to Win found: ",
         " | Route holds 100 % of timings +-3 steps", LevelVerdict::Watch::Route, true, false},
        {"no flag", noFlag, "No route to Win: the level has no Win tile", nullptr,
         LevelVerdict::Watch::Nothing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelVerdict verdict;
        verdict.start(c.level.level, false);
        verdict.runToEnd();
        ASSERT_TRUE(verdict.ready());
        const std::string& line = verdict.answer();
        EXPECT_EQ(line.rfind(c.starts, 0), 0u) << line;
        if (c.contains) {
            EXPECT_NE(line.find(c.contains), std::string::npos) << line;
        }
        EXPECT_EQ(verdict.fine(), c.fine) << line;
        EXPECT_EQ(verdict.watch(), c.watch);
        EXPECT_EQ(verdict.routeProven(), c.proven);
        if (c.watch == LevelVerdict::Watch::Nothing) continue;
        // The way drawn is the one W plays, and reaches the flag unless the world loses it.
        ASSERT_GT(verdict.path().size(), 1u);
        EXPECT_EQ(verdict.pathReachesWin(), c.watch != LevelVerdict::Watch::LostRoute);
        const ReplayEnd watched = playOn(c.level.level, verdict.watchReplay());
        EXPECT_EQ(watched.kind == ReplayEnd::Kind::Won, c.watch != LevelVerdict::Watch::LostRoute);
    }
}

TEST(LevelVerdict, NaivePlayersAreNamedByTheKeysTheyHold) {
    struct Case {
        bool left, right, jump;
        int every;
        const char* says;
    };
    const Case cases[] = {
        {false, false, false, 0, "Won with no key held: this level needs no skill"},
        {false, true, true, 0, "Won by holding Right+Jump: this level needs no skill"},
        {true, false, false, 12, "Won by holding Left, Jump every 12 steps: this level needs no skill"},
    };
    for (const Case& c : cases) {
        NaivePolicy policy;
        policy.held.left = c.left;
        policy.held.right = c.right;
        policy.held.jump = c.jump;
        policy.jumpEvery = c.every;
        EXPECT_EQ(naiveAnswer(policy), c.says);
    }
}

}  // namespace
