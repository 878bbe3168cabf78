// The level check on small grids: scripted keys play as timed, jitter keeps a person's
// timing within bounds, a naive player that wins is caught (also after minutes of play,
// past the stop for players going round in circles), a tidied route keeps only the
// presses it needs, the check cut into slices answers as a whole one, and empty columns past
// the flag are found.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "world/GridTrial.h"
#include "world/LevelCheck.h"
#include "world/LevelChecker.h"
#include "world/LevelGeometry.h"

namespace {

constexpr std::uint32_t Columns = 96, Rows = 64;
constexpr int FloorRow = 50;
const glm::vec2 Start{40.f, 16.f * (FloorRow - 1)};  // standing on the floor at column 2

struct Grid {
    std::vector<std::uint8_t> tiles = std::vector<std::uint8_t>(Columns * Rows, TileEmpty);
    Grid() {
        row(FloorRow, 0, Columns - 1, TileFloor);
        column(0, 0, FloorRow, TileWall);
        column(Columns - 1, 0, FloorRow, TileWall);
    }
    void set(int x, int y, std::uint8_t kind) { tiles[x + Columns * y] = kind; }
    void row(int y, int x0, int x1, std::uint8_t kind) {
        for (int x = x0; x <= x1; ++x) set(x, y, kind);
    }
    void column(int x, int y0, int y1, std::uint8_t kind) {
        for (int y = y0; y <= y1; ++y) set(x, y, kind);
    }
    void flag(int x) { column(x, FloorRow - 4, FloorRow - 1, TileWin); }
};

EPlayer::Controls keys(const char* letters) {
    EPlayer::Controls out;
    for (const char* c = letters; *c; ++c) {
        out.left = out.left || *c == 'L';
        out.right = out.right || *c == 'R';
        out.jump = out.jump || *c == 'J';
    }
    return out;
}

// Records the keys of every step; play never ends.
class RecordingWorld : public TrialWorld {
public:
    void restart() override { held.clear(); }
    TrialEnd step(EPlayer::Controls k) override {
        held.push_back(keyLetters(k));
        return TrialEnd::Playing;
    }
    std::vector<std::string> held;
};

TEST(KeyTimeline, KeysHeldFromTheirStepAndMergedToTheChangesAPlayerMakes) {
    RecordingWorld world;
    const KeyTimeline timeline{{2, keys("R")}, {4, keys("RJ")}, {5, keys("-")}};
    EXPECT_EQ(playKeys(world, timeline, 7).steps, 7);
    EXPECT_EQ(world.held, (std::vector<std::string>{"-", "-", "R", "R", "RJ", "-", "-"}));
    EXPECT_EQ(keyChangeCount(timeline), 3);

    // Repeats, a leading release and two changes at one step (the later counts) go.
    const KeyTimeline untidy{{0, keys("-")}, {3, keys("R")}, {5, keys("R")}, {8, keys("L")}, {8, keys("RJ")}};
    const KeyTimeline tidy = merged(untidy);
    ASSERT_EQ(tidy.size(), 2u);
    EXPECT_EQ(tidy[0].step, 3);
    EXPECT_EQ(tidy[1].step, 8);
    EXPECT_EQ(keyLetters(tidy[1].keys), "RJ");
    // The route search's moves of six steps each: right, right, right and jump, nothing.
    const KeyTimeline moves = timelineOfMoves({1, 1, 4, 0}, 6);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[1].step, 12);
    EXPECT_EQ(moves[2].step, 18);
    EXPECT_EQ(keyLetters(moves[2].keys), "-");
}

TEST(KeyTimeline, JitterMovesEachChangeWithinItsBoundsKeepsOrderAndRepeatsPerSeed) {
    const KeyTimeline route{{0, keys("R")}, {100, keys("RJ")}, {101, keys("R")}, {200, keys("L")}};
    bool moved = false;
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const KeyTimeline j = jittered(route, seed, 3);
        ASSERT_EQ(j.size(), route.size());
        EXPECT_EQ(j[0].step, 0) << "a press at the start cannot come early";
        for (std::size_t i = 1; i < j.size(); ++i) {
            EXPECT_GE(j[i].step, j[i - 1].step) << "seed " << seed;
            EXPECT_LE(j[i].step, route[i].step + 3);
            EXPECT_GE(j[i].step, std::min(route[i].step - 3, j[i - 1].step));
            moved = moved || j[i].step != route[i].step;
        }
        const KeyTimeline again = jittered(route, seed, 3);
        for (std::size_t i = 0; i < j.size(); ++i) EXPECT_EQ(again[i].step, j[i].step);
    }
    EXPECT_TRUE(moved);
}

TEST(LevelCheck, NaivePlayersThatWinAreCaughtEvenAfterMinutesOfPlay) {
    struct Case {
        const char* name;
        void (*build)(Grid&);
        const char* winner;  // the first naive player that wins, or null
    };
    const Case cases[] = {
        {"flat floor to the flag", [](Grid& g) { g.flag(80); }, "Right"},
        {"flag to the left", [](Grid& g) { g.flag(1); }, "Left"},
        {"a step too high for a runner, then the flag",
         [](Grid& g) {
             g.column(30, FloorRow - 2, FloorRow - 1, TileWall);
             g.flag(80);
         },
         "Right and Jump"},
        {"spikes under a low roof kill every jumper, a pit every runner",
         [](Grid& g) {
             g.row(FloorRow - 3, 20, 40, TileSpike);
             g.row(FloorRow, 50, 53, TileSpike);
             g.flag(80);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        c.build(grid);
        const LevelCheck check = checkLevel(grid.tiles, Columns, Rows, Start, CharacterHalfSize, false);
        EXPECT_EQ(check.policiesTried, 365);
        if (c.winner) {
            ASSERT_FALSE(check.notNaive());
            EXPECT_EQ(check.naiveWinners.front(), c.winner);
            EXPECT_FALSE(check.passes());
        } else {
            EXPECT_TRUE(check.notNaive()) << check.naiveWinners.front();
        }
    }
}

TEST(LevelCheck, APlayerGoingRoundInCirclesStopsEarlyAndALateWinIsStillSeen) {
    // Boxed in: every naive player repeats itself long before ten minutes.
    Grid boxed;
    boxed.column(10, FloorRow - 6, FloorRow - 1, TileWall);
    boxed.flag(80);
    GridTrial box(boxed.tiles, Columns, Rows, Start, CharacterHalfSize);
    NaivePolicy hop;
    hop.held = keys("RJ");
    const TrialResult stuck = playPolicy(box, hop, LevelCheck::TenMinutes);
    EXPECT_EQ(stuck.end, TrialEnd::Playing);
    EXPECT_LT(stuck.steps, 2000);

    // A long way to the flag at walking pace: about a minute of play, well past any stop.
    std::vector<std::uint8_t> tiles(256 * Rows, TileEmpty);
    for (int x = 0; x < 256; ++x) tiles[x + 256 * FloorRow] = TileFloor;
    for (int y = FloorRow - 4; y < FloorRow; ++y) tiles[250 + 256 * y] = TileWin;
    GridTrial runway(tiles, 256, Rows, Start, CharacterHalfSize);
    NaivePolicy walk;
    walk.held = keys("R");
    const TrialResult late = playPolicy(runway, walk, LevelCheck::TenMinutes);
    EXPECT_EQ(late.end, TrialEnd::Won);
    EXPECT_GT(late.steps, 3000);
}

TEST(LevelCheck, ARouteKeepsOnlyThePressesItNeedsAndItsMarginIsMeasured) {
    // A spike pit a standing jump cannot clear: run, one jump, run on to the flag.
    Grid grid;
    grid.row(FloorRow, 30, 33, TileSpike);
    grid.flag(60);
    const LevelCheck check = checkLevel(grid.tiles, Columns, Rows, Start, CharacterHalfSize, true);
    ASSERT_TRUE(check.winnable());
    EXPECT_FALSE(check.notNaive()) << "some rhythm of hops clears it";
    EXPECT_LE(check.keyChanges, 3) << "right, jump and its release at most";
    EXPECT_EQ(check.marginPercentNeeded, 95);
    EXPECT_GE(check.marginWins, 190) << "a four-tile pit with a long run-up is easy to time";

    GridTrial trial(grid.tiles, Columns, Rows, Start, CharacterHalfSize);
    EXPECT_EQ(playKeys(trial, check.route, check.routeSteps).end, TrialEnd::Won);
    // Without its jump the same route dies in the pit.
    KeyTimeline noJump = check.route;
    for (KeyChange& change : noJump) change.keys.jump = false;
    EXPECT_EQ(playKeys(trial, noJump, check.routeSteps + 600).end, TrialEnd::Dead);
}

}  // namespace

// The check cut into the smallest slices (a deadline already past: one piece of work a call)
// ends with the same answer as the check run at once: nothing is lost or repeated between
// slices, in the searches, the tidying, the margin or the naive players.
TEST(LevelCheck, ACheckInSlicesAnswersAsTheWholeCheck) {
    struct Case {
        const char* name;
        void (*build)(Grid&);
        int fewestSlices;
    };
    const Case cases[] = {
        // At least a slice for each naive player.
        {"a spike pit to jump",
         [](Grid& g) {
             g.row(FloorRow, 30, 33, TileSpike);
             g.flag(60);
         },
         365},
        // Answered once the search finds no flag: nobody can win.
        {"no flag", [](Grid& g) { g.row(FloorRow, 30, 33, TileSpike); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        c.build(grid);
        const LevelCheck whole = checkLevel(grid.tiles, Columns, Rows, Start, CharacterHalfSize, false);
        LevelChecker checker;
        checker.start(grid.tiles, Columns, Rows, Start, CharacterHalfSize, false);
        int slices = 0;
        while (checker.run(std::chrono::steady_clock::time_point::min()) != LevelChecker::Stage::Done)
            ++slices;
        const LevelCheck& sliced = checker.result();
        EXPECT_GE(slices, c.fewestSlices);
        EXPECT_EQ(sliced.policiesTried, whole.policiesTried);
        EXPECT_EQ(sliced.routeFound, whole.routeFound);
        EXPECT_EQ(sliced.routeSteps, whole.routeSteps);
        EXPECT_EQ(sliced.marginWins, whole.marginWins);
        EXPECT_EQ(sliced.naiveWinners, whole.naiveWinners);
        EXPECT_EQ(sliced.nearest, whole.nearest);
        ASSERT_EQ(sliced.route.size(), whole.route.size());
        for (std::size_t i = 0; i < whole.route.size(); ++i) {
            EXPECT_EQ(sliced.route[i].step, whole.route[i].step);
            EXPECT_EQ(keyLetters(sliced.route[i].keys), keyLetters(whole.route[i].keys));
        }
    }
}

TEST(LevelCheck, EmptyColumnsPastTheFlagAreNamedWhenWiderThanAScreen) {
    constexpr std::uint32_t Wide = 256;
    const int screen = static_cast<int>(WorldView.x / TileSize);  // 25 columns
    struct Case {
        const char* name;
        int lastUsed;  // the rightmost column with a tile
        bool flag;
        bool named;
    };
    const Case cases[] = {
        {"the level ends at its last wall", 255, true, false},
        {"a screen of sky past the wall", 255 - screen, true, false},
        {"a column more than a screen", 254 - screen, true, true},
        {"no flag to stand at", 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> tiles(Wide * Rows, TileEmpty);
        for (int x = 0; x <= c.lastUsed; ++x) tiles[x + Wide * FloorRow] = TileFloor;
        if (c.flag) tiles[20 + Wide * (FloorRow - 1)] = TileWin;
        const std::optional<ColumnSpan> empty = emptyColumnsPastFlag(tiles, Wide, Rows);
        ASSERT_EQ(empty.has_value(), c.named);
        if (!c.named) continue;
        EXPECT_EQ(empty->first, c.lastUsed + 1);
        EXPECT_EQ(empty->last, 255);
    }
}
