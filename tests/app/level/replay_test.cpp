// The replay file: what it keeps, every way a bad one is refused, and the headless run that
// plays it through a world.
#include "app/level/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "app/level/ReplayRun.h"
#include "support/SFile.h"
#include "support/temp_dir.h"
#include "world/EPlayer.h"
#include "world/Entity.h"
#include "world/World.h"

namespace {

void putInt(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A header with the fields as given, then `body` as the runs.
std::string replayBytes(std::int32_t steps, std::int32_t runs, const std::string& body,
                        std::int32_t version = Replay::Version,
                        std::int32_t stepMicroseconds = FixedStepMicroseconds) {
    std::string out = "QVRP";
    putInt(out, static_cast<std::uint32_t>(version));
    putInt(out, 0x89abcdef);
    putInt(out, 0x01234567);
    putInt(out, static_cast<std::uint32_t>(stepMicroseconds));
    putInt(out, static_cast<std::uint32_t>(steps));
    putInt(out, static_cast<std::uint32_t>(runs));
    return out + body;
}

PlayInput keys(bool left, bool right, bool jump) {
    PlayInput input;
    input.left = left;
    input.right = right;
    input.jump = jump;
    return input;
}

class ReplayFileTest : public TempDirTest {
protected:
    // Reads `bytes` as a replay file; the error when refused, "" when read.
    std::string refusal(const std::string& bytes, Replay& replay) {
        writeFile(path("run.qvr"), bytes);
        SFile file;
        EXPECT_TRUE(file.openForReading(path("run.qvr")));
        std::string error;
        const bool ok = replay.read(file, error);
        EXPECT_EQ(ok, error.empty()) << error;
        return error;
    }
};

TEST_F(ReplayFileTest, KeepsEveryUpdateAndReadsBackAsWritten) {
    Replay written;
    written.levelHash = 0x0123456789abcdefull;
    PlayInput toggles;
    toggles.pause = toggles.slow = true;
    PlayInput all = keys(true, true, true);
    all.up = all.down = true;
    for (int i = 0; i < 200; ++i) written.append(keys(false, true, i % 50 < 10));  // runs of 10 and 40
    written.append(toggles);
    written.append(all);
    for (int i = 0; i < 3; ++i) written.append(PlayInput());

    EXPECT_EQ(written.steps, 205u);
    ASSERT_EQ(written.runs.size(), 11u);  // eight of the jump's, the toggles, all keys, none
    EXPECT_EQ(written.runs.back().steps, 3u);

    Replay read;
    ASSERT_EQ(refusal(written.write(), read), "");
    EXPECT_EQ(read.levelHash, written.levelHash);
    EXPECT_EQ(read.stepMicroseconds, FixedStepMicroseconds);
    EXPECT_EQ(read.steps, 205u);
    EXPECT_EQ(read.write(), written.write());

    // Handed out again update by update, toggles included, then nothing.
    ReplayCursor cursor(read);
    PlayInput input;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(cursor.next(input));
        ASSERT_EQ(Replay::bitsOf(input), Replay::bitsOf(keys(false, true, i % 50 < 10))) << "update " << i;
    }
    ASSERT_TRUE(cursor.next(input));
    EXPECT_TRUE(input.pause && input.slow && !input.right);
    ASSERT_TRUE(cursor.next(input));
    EXPECT_EQ(Replay::bitsOf(input), Replay::bitsOf(all));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(cursor.next(input));
    EXPECT_FALSE(cursor.next(input));
    EXPECT_EQ(cursor.stepsPlayed(), 205u);
}

TEST_F(ReplayFileTest, AThreeMinuteRunIsAFewHundredBytes) {
    // Running right for three minutes, a jump of a third of a second every 100 updates and
    // a stop of five seconds every minute: runs longer than 127 steps take two bytes.
    Replay run;
    for (int i = 0; i < 3 * 60 * 60; ++i) run.append(keys(false, i % 3600 >= 300, i % 100 < 20));
    EXPECT_EQ(run.steps, 10800u);
    EXPECT_LT(run.write().size(), 800u) << run.runs.size() << " runs";
    Replay read;
    ASSERT_EQ(refusal(run.write(), read), "");
    EXPECT_EQ(read.write(), run.write());
}

TEST_F(ReplayFileTest, RefusesEveryBadFileWithOneLine) {
    const std::string oneRun = std::string(1, '\x02') + '\x0a';  // right held for 10 steps
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "too short for a replay"},
        {"another format", "GIF89a" + std::string(40, '\0'), "not a replay"},
        {"cut in the header", replayBytes(10, 1, oneRun).substr(0, 20), "cut short: 20 bytes"},
        {"newer version", replayBytes(10, 1, oneRun, 2), "replay version 2, this game reads version 1"},
        {"no step length", replayBytes(10, 1, oneRun, 1, 0), "step length 0"},
        {"negative steps", replayBytes(-1, 0, ""), "step count -1 out of range"},
        {"steps past a day", replayBytes(Replay::MaxSteps + 1, 1, oneRun), "out of range"},
        {"more runs than steps", replayBytes(2, 3, oneRun), "3 runs announced for 2 steps"},
        {"runs past the end", replayBytes(1000, 1000, oneRun), "cut short: 1000 runs announced"},
        {"cut inside a length", replayBytes(200, 2, oneRun + "\x02\x80"), "cut short at run 2 of 2"},
        {"length overflows", replayBytes(100, 1, std::string("\x02\xff\xff\xff\xff\xff\x01", 7)),
         "run 1 of 1: its length overflows"},
        {"empty run", replayBytes(10, 2, oneRun + std::string(2, '\0')), "run 2 of 2 is empty"},
        {"unknown input bit", replayBytes(10, 1, "\x82\x0a"), "run 1 of 1 holds unknown input bits"},
        {"runs past the steps", replayBytes(9, 1, oneRun), "more than the 9 steps announced"},
        {"runs short of the steps", replayBytes(11, 1, oneRun), "add up to 10 steps, 11 announced"},
        {"bytes after the runs", replayBytes(10, 1, oneRun + "xyz"), "3 bytes after the last run"},
    };
    for (const Case& c : cases) {
        Replay replay;
        replay.append(keys(true, false, false));  // what a refusal must not leave behind
        const std::string error = refusal(c.bytes, replay);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(replay.steps, 0u) << c.what;
        EXPECT_TRUE(replay.runs.empty()) << c.what;
    }
}

TEST_F(ReplayFileTest, PlaysOnlyOnItsOwnLevelAtTheGamesStep) {
    LevelFile level;
    level.player = {128.f, 800.f};
    LevelFile edited = level;
    edited.tiles[100] = TileWall;
    ASSERT_NE(levelHash(level), levelHash(edited));

    Replay run;
    run.levelHash = levelHash(level);
    run.append(keys(false, true, false));
    std::string error;
    ASSERT_TRUE(saveReplay(run, path("run.qvr"), error)) << error;

    Replay read;
    EXPECT_TRUE(readReplayFor(path("run.qvr"), level, "dir/Level.lvl", read, error)) << error;
    EXPECT_EQ(read.steps, 1u);
    EXPECT_FALSE(readReplayFor(path("run.qvr"), edited, "dir/Castle.lvl", read, error));
    EXPECT_NE(error.find("recorded on another level than Castle.lvl"), std::string::npos) << error;
    EXPECT_EQ(read.steps, 0u);

    run.stepMicroseconds = 33333;
    ASSERT_TRUE(saveReplay(run, path("slow.qvr"), error)) << error;
    EXPECT_FALSE(readReplayFor(path("slow.qvr"), level, "Level.lvl", read, error));
    EXPECT_NE(error.find("steps of 33333 microseconds"), std::string::npos) << error;

    EXPECT_FALSE(readReplayFor(path("missing.qvr"), level, "Level.lvl", read, error));
    EXPECT_NE(error.find("missing.qvr: "), std::string::npos) << error;
    EXPECT_FALSE(saveReplay(run, path("no/such/dir/run.qvr"), error));
    EXPECT_FALSE(error.empty());
}

// A level of its own: a floor under the player's start at (128, 800), a wall of `kind`
// tiles from column 20 on, and Hatmen where asked.
LevelFile corridor(std::uint8_t kind, const std::vector<float>& hatmen = {}) {
    LevelFile level;
    for (std::uint32_t column = 0; column < LevelColumns; ++column)
        level.tiles[column + LevelColumns * 51] = TileFloor;
    for (std::uint32_t row = 40; row < 51; ++row)
        for (std::uint32_t column = 20; column < 24; ++column)
            level.tiles[column + LevelColumns * row] = kind;
    level.player = {128.f, 800.f};
    for (const float x : hatmen) level.records.push_back({TypeHatman, {x, 800.f}});
    return level;
}

Replay held(const PlayInput& input, int steps) {
    Replay replay;
    for (int i = 0; i < steps; ++i) replay.append(input);
    return replay;
}

TEST(ReplayRun, EndsAsPlayWouldWithTheStepAndHitPoints) {
    const Replay right = held(keys(false, true, false), 1200);
    const ReplayEnd won = playOn(corridor(TileWin), right);
    EXPECT_EQ(won.kind, ReplayEnd::Kind::Won);
    EXPECT_EQ(won.health, 3);
    EXPECT_GT(won.steps, 60u);
    EXPECT_LT(won.steps, 1200u);
    EXPECT_EQ(describe(won), "won at step " + std::to_string(won.steps) + " with 3 hit points");

    const ReplayEnd died = playOn(corridor(TileSpike), right);
    EXPECT_EQ(died.kind, ReplayEnd::Kind::Died);
    EXPECT_EQ(died.steps, won.steps);  // the same run into the same wall

    // Running out before the end is a quit at the last step.
    const ReplayEnd quit = playOn(corridor(TileWin), held(keys(false, true, false), 30));
    EXPECT_EQ(quit.kind, ReplayEnd::Kind::Quit);
    EXPECT_EQ(quit.steps, 30u);
    EXPECT_EQ(describe(quit), "quit at step 30 with 3 hit points");

    // A Hatman on the way: walking into him costs a hit point (he turns her round).
    const ReplayEnd hit = playOn(corridor(TileWin, {220.f}), held(keys(false, true, false), 240));
    EXPECT_LT(hit.health, 3);
}

TEST(ReplayRun, PauseAndSlowMotionToggleAsInPlay) {
    const LevelFile level = corridor(TileWin);
    const std::uint32_t straight = playOn(level, held(keys(false, true, false), 1200)).steps;

    // Paused for 100 updates: the same run ends 100 updates later.
    PlayInput pause = keys(false, true, false);
    pause.pause = true;
    Replay paused;
    paused.append(pause);
    for (int i = 0; i < 99; ++i) paused.append(keys(false, true, false));  // held, but paused
    paused.append(pause);  // resumes, and steps on the keys held with it
    for (int i = 0; i < 1200; ++i) paused.append(keys(false, true, false));
    EXPECT_EQ(playOn(level, paused).steps, straight + 100);

    // In slow motion throughout, each update moves the world a fifth as far.
    PlayInput slow = keys(false, true, false);
    slow.slow = true;
    Replay slowed;
    slowed.append(slow);
    for (int i = 0; i < 6000; ++i) slowed.append(keys(false, true, false));
    const ReplayEnd end = playOn(level, slowed);
    EXPECT_EQ(end.kind, ReplayEnd::Kind::Won);
    EXPECT_GT(end.steps, 4 * straight);
}

}  // namespace
