// The route check on level grids: the shipped level can be won; walls of spikes, pits and a
// level without a flag cannot, and the answer then marks the point nearest to the flag.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "app/level/LevelFile.h"
#include "support/SFile.h"
#include "world/EProjectile.h"
#include "world/GridTrial.h"
#include "world/LevelCheck.h"
#include "world/RouteSearch.h"

namespace {

constexpr std::uint32_t Columns = 64, Rows = 64;
const glm::vec2 Box = CharacterHalfSize;

struct Grid {
    std::vector<std::uint8_t> tiles = std::vector<std::uint8_t>(Columns * Rows, TileEmpty);
    void set(int x, int y, std::uint8_t kind) { tiles[x + Columns * y] = kind; }
    void row(int y, int x0, int x1, std::uint8_t kind) {
        for (int x = x0; x <= x1; ++x) set(x, y, kind);
    }
};

TEST(RouteSearch, FindsARouteOnTheShippedLevelThatEndsAtTheFlag) {
    LevelFile level;
    SFile file;
    ASSERT_TRUE(file.openForReading(QV_ASSETS_DIR "/Level.lvl"));
    ASSERT_TRUE(level.read(file));
    RouteSearch search;
    search.start(level.tiles, LevelColumns, LevelRows, level.player, Box);
    ASSERT_EQ(search.runToEnd(), RouteSearch::Status::Found);
    EXPECT_EQ(search.path().front(), level.player);
    // The route ends touching a flag cell: its centre lies within a cell and a half of one.
    bool atFlag = false;
    for (std::uint32_t i = 0; i < level.tiles.size(); ++i) {
        if (level.tiles[i] != TileWin) continue;
        const glm::vec2 cell(16.f * (i % LevelColumns) + 8.f, 16.f * (i / LevelColumns) + 8.f);
        const glm::vec2 d = glm::abs(search.furthest() - cell);
        atFlag = atFlag || (d.x <= 24.f && d.y <= 24.f);
    }
    EXPECT_TRUE(atFlag) << search.furthest().x << ", " << search.furthest().y;
    // Every move plays its frames, except the last, which stops where the flag is touched.
    const std::size_t moves = search.moves.size();
    EXPECT_LE(search.path().size(), 1 + moves * RouteSearch::FramesPerMove);
    EXPECT_GT(search.path().size(), 1 + (moves - 1) * RouteSearch::FramesPerMove);
}

TEST(RouteSearch, NoRouteThroughSpikesOrPitsAndTheNearestPointIsMarked) {
    struct Case {
        const char* name;
        void (*build)(Grid&);
        float stuckBeforeX;  // the nearest point reached lies left of this
    };
    const Case cases[] = {
        {"a wall of spikes higher than a jump",
         [](Grid& g) {
             for (int y = 30; y < 50; ++y) g.set(20, y, TileSpike);
         },
         20 * 16},
        {"a spike pit wider than a jump", [](Grid& g) { g.row(50, 12, 30, TileSpike); }, 31 * 16},
        {"a gap wider than a jump", [](Grid& g) { g.row(50, 12, 30, TileEmpty); }, 31 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.row(50, 0, 40, TileFloor);
        grid.set(36, 49, TileWin);
        c.build(grid);
        RouteSearch search;
        search.start(grid.tiles, Columns, Rows, {64.f, 784.f}, Box);
        ASSERT_EQ(search.runToEnd(), RouteSearch::Status::NoRoute);
        EXPECT_TRUE(search.levelHasWin());
        EXPECT_GT(search.statesKept(), 1u);
        EXPECT_FALSE(search.gaveUp());
        EXPECT_LT(search.furthest().x, c.stuckBeforeX);
        EXPECT_GT(search.furthest().x, 64.f) << "the nearest point is not the start";

        // Take the obstacle away and the same start reaches the flag.
        Grid open;
        open.row(50, 0, 40, TileFloor);
        open.set(36, 49, TileWin);
        search.start(open.tiles, Columns, Rows, {64.f, 784.f}, Box);
        EXPECT_EQ(search.runToEnd(), RouteSearch::Status::Found);
    }
}

TEST(RouteSearch, StandingCloudsAreNeverTouched) {
    // On the floor Jane's centre is at y 784; a cloud there hits her, a jump clears one.
    struct Case {
        const char* name;
        std::vector<glm::vec2> clouds;
        RouteSearch::Status status;
    };
    const Case cases[] = {
        {"one at head height, jumped over", {{328.f, 776.f}}, RouteSearch::Status::Found},
        {"a column higher than a jump",
         {{328.f, 784.f}, {328.f, 760.f}, {328.f, 736.f}, {328.f, 712.f}},
         RouteSearch::Status::NoRoute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.row(50, 0, 40, TileFloor);
        grid.set(36, 49, TileWin);
        RouteSearch search;
        search.start(grid.tiles, Columns, Rows, {64.f, 784.f}, Box, c.clouds);
        ASSERT_EQ(search.runToEnd(), c.status);
        if (c.status == RouteSearch::Status::NoRoute) {
            EXPECT_LT(search.furthest().x, 328.f);
        }
        for (const glm::vec2 at : search.path())
            for (const glm::vec2 cloud : c.clouds)
                ASSERT_FALSE(cloud.x + EProjectile::Extent.left < at.x + Box.x &&
                             cloud.x + EProjectile::Extent.right > at.x - Box.x &&
                             cloud.y + EProjectile::Extent.top < at.y + Box.y &&
                             cloud.y + EProjectile::Extent.bottom > at.y - Box.y)
                    << "the route touches the cloud at " << cloud.x << ", " << cloud.y << " from " << at.x
                    << ", " << at.y;
    }
}

// A checkpoint is a marker: the route search and the naive players pass it as empty air.
TEST(RouteSearch, ACheckpointIsNoObstacleToTheRouteNorToTheNaivePlayers) {
    Grid grid;
    grid.row(50, 0, 40, TileFloor);
    grid.set(36, 49, TileWin);
    for (int y = 30; y < 50; ++y) grid.set(20, y, TileCheckpoint);  // higher than any jump
    RouteSearch search;
    search.start(grid.tiles, Columns, Rows, {64.f, 784.f}, Box);
    EXPECT_EQ(search.runToEnd(), RouteSearch::Status::Found);

    GridTrial trial(grid.tiles, Columns, Rows, {64.f, 784.f}, Box);
    NaivePolicy right;
    right.held.right = true;
    EXPECT_EQ(playPolicy(trial, right, LevelCheck::TenMinutes).end, TrialEnd::Won);
}

TEST(RouteSearch, LevelWithoutAFlagEndsAtOnceAndSlicesStopAtTheirDeadline) {
    Grid grid;
    grid.row(50, 0, 40, TileFloor);
    RouteSearch search;
    search.start(grid.tiles, Columns, Rows, {64.f, 784.f}, Box);
    EXPECT_EQ(search.status(), RouteSearch::Status::NoRoute);
    EXPECT_FALSE(search.levelHasWin());
    EXPECT_EQ(search.furthest(), glm::vec2(64.f, 784.f));

    // A deadline already passed still lets a slice make progress, then stops it.
    grid.set(36, 49, TileWin);
    search.start(grid.tiles, Columns, Rows, {64.f, 784.f}, Box);
    EXPECT_EQ(search.run(std::chrono::steady_clock::now()), RouteSearch::Status::Running);
    EXPECT_GT(search.statesExplored(), 0u);
    int slices = 1;
    while (search.run(std::chrono::steady_clock::now()) == RouteSearch::Status::Running) ++slices;
    EXPECT_EQ(search.status(), RouteSearch::Status::Found);
    EXPECT_GT(slices, 1);

    // A search that reaches its limit says it gave up rather than that there is no route.
    search.maxStates = 50;
    search.start(grid.tiles, Columns, Rows, {64.f, 784.f}, Box);
    EXPECT_EQ(search.runToEnd(), RouteSearch::Status::NoRoute);
    EXPECT_TRUE(search.gaveUp());
}

}  // namespace
