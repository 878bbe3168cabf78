// When the recovery keeper writes: a burst of changes once, DelaySeconds after the first,
// nothing while nothing changes, at once when asked, and never in a loop on a failing disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/editor/RecoveryKeeper.h"
#include "app/level/LevelFile.h"
#include "app/level/RecoveryFile.h"
#include "scoped_work_dir.h"
#include "world/world_fixture.h"

namespace {

using Kind = RecoveryKeeper::Outcome::Kind;

class RecoveryKeeperTest : public BareWorldTest {
protected:
    void SetUp() override {
        BareWorldTest::SetUp();
        keeper.clock = [this] { return now; };
        keeper.files.synchronous = true;
        keeper.files.writer = [this](const std::string& path, std::string_view bytes, std::string& error) {
            writes.push_back(path);
            if (diskFull) {
                error = "No space left on device";
                return false;
            }
            std::ofstream(path, std::ios::binary) << bytes;
            return true;
        };
    }

    // One editor update `seconds` after the last, with the level unsaved or not.
    RecoveryKeeper::Outcome update(double seconds, bool unsaved = true) {
        now += seconds;
        return keeper.follow("Cave.lvl", unsaved, world);
    }
    void paint(int cell) { world.tileMap.tiles[static_cast<std::size_t>(cell)] = TileWall; }

    ScopedWorkDir work{"qv-keeper"};
    RecoveryKeeper keeper;
    double now = 100.0;
    bool diskFull = false;
    std::vector<std::string> writes;
};

TEST_F(RecoveryKeeperTest, WritesABurstOfChangesOnceTheDelayAfterTheFirst) {
    update(0.1);
    EXPECT_TRUE(writes.empty()) << "an unsaved level not yet seen is a change to wait on";
    // A stroke: a change every frame for three quarters of the delay.
    const int burst = static_cast<int>(RecoveryKeeper::DelaySeconds * 60.0 * 0.75);
    for (int frame = 0; frame < burst; ++frame) {
        paint(frame);
        update(1.0 / 60.0);
    }
    EXPECT_TRUE(writes.empty());
    const RecoveryKeeper::Outcome first = update(RecoveryKeeper::DelaySeconds * 0.5);
    EXPECT_EQ(first.kind, Kind::Wrote);
    EXPECT_TRUE(first.first);
    EXPECT_EQ(first.path, "Cave.lvl.recover");
    ASSERT_EQ(writes.size(), 1u);

    LevelFile kept;
    std::string error;
    ASSERT_TRUE(recovery::read("Cave.lvl.recover", kept, error)) << error;
    EXPECT_EQ(kept.tiles[static_cast<std::size_t>(burst - 1)], TileWall) << "the whole burst is in it";

    // Nothing changes: no more writes, however long.
    for (int frame = 0; frame < 600; ++frame) update(1.0 / 60.0);
    EXPECT_EQ(writes.size(), 1u);

    // A level changed for good while painting goes on: one write a delay, not one a frame.
    for (int frame = 0; frame < 600; ++frame) {
        paint(200 + frame);
        update(1.0 / 60.0);
    }
    const double expected = 1 + 10.0 / RecoveryKeeper::DelaySeconds;
    EXPECT_GE(static_cast<double>(writes.size()), expected - 1.5);
    EXPECT_LE(static_cast<double>(writes.size()), expected + 0.5);
    const RecoveryKeeper::Outcome later = update(RecoveryKeeper::DelaySeconds);
    EXPECT_FALSE(later.first) << "the designer was told at the first write";
}

TEST_F(RecoveryKeeperTest, WritesNothingForASavedLevelOrAChangeUndoneBeforeItsTime) {
    paint(1);
    for (int frame = 0; frame < 300; ++frame) update(1.0 / 60.0, false);
    EXPECT_TRUE(writes.empty());

    paint(2);
    update(0.1);
    update(1.0);
    world.tileMap.tiles[2] = TileEmpty;  // the level still differs from its file by cell 1
    update(1.5);
    EXPECT_EQ(writes.size(), 1u) << "a level that differs from the file needs its recovery written";
    update(0.5);
    paint(2);
    update(0.1);
    world.tileMap.tiles[2] = TileEmpty;  // undone before its time: the file holds this already
    update(RecoveryKeeper::DelaySeconds);
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(RecoveryKeeperTest, KeepsAtOnceWhenAskedAndOnlyWhatIsNotKeptYet) {
    EXPECT_EQ(keeper.keepNow("Cave.lvl", false, world).kind, Kind::None) << "nothing unsaved";
    paint(5);
    EXPECT_EQ(keeper.keepNow("Cave.lvl", true, world).kind, Kind::Wrote);
    EXPECT_EQ(keeper.keepNow("Cave.lvl", true, world).kind, Kind::None) << "written already";
    EXPECT_EQ(update(RecoveryKeeper::DelaySeconds * 3).kind, Kind::None);
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_TRUE(keeper.wrote("Cave.lvl"));

    // The same level under another file's name is another recovery file.
    EXPECT_EQ(keeper.keepNow("Other.lvl", true, world).kind, Kind::Wrote);
    EXPECT_EQ(writes.back(), "Other.lvl.recover");
}

TEST_F(RecoveryKeeperTest, DropRemovesTheFileButNothingElseOfThatName) {
    paint(5);
    keeper.keepNow("Cave.lvl", true, world);
    ASSERT_TRUE(std::filesystem::exists("Cave.lvl.recover"));
    EXPECT_EQ(keeper.drop("Cave.lvl").kind, Kind::Removed);
    EXPECT_FALSE(std::filesystem::exists("Cave.lvl.recover"));
    EXPECT_EQ(keeper.drop("Cave.lvl").kind, Kind::None);
    // Dropped: the same unsaved level is written again when kept.
    EXPECT_EQ(keeper.keepNow("Cave.lvl", true, world).kind, Kind::Wrote);

    std::filesystem::create_directory("Dir.lvl.recover");
    EXPECT_EQ(keeper.drop("Dir.lvl").kind, Kind::None);
    EXPECT_TRUE(std::filesystem::is_directory("Dir.lvl.recover"));
}

TEST_F(RecoveryKeeperTest, AFailingDiskIsTriedAgainAfterTheDelayAndSaidOnce) {
    diskFull = true;
    paint(5);
    const RecoveryKeeper::Outcome failed = keeper.keepNow("Cave.lvl", true, world);
    EXPECT_EQ(failed.kind, Kind::Failed);
    EXPECT_EQ(failed.error, "No space left on device");
    EXPECT_TRUE(failed.first);
    for (int frame = 0; frame < 60; ++frame) update(1.0 / 60.0);
    EXPECT_EQ(writes.size(), 1u) << "not a write a frame while the disk is full";
    RecoveryKeeper::Outcome again;
    for (int frame = 0; frame < 100; ++frame) {
        const RecoveryKeeper::Outcome outcome = update(1.0 / 60.0);
        if (outcome.kind != Kind::None) again = outcome;
    }
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_EQ(again.kind, Kind::Failed);
    EXPECT_FALSE(again.first);

    diskFull = false;
    const RecoveryKeeper::Outcome wrote = update(RecoveryKeeper::DelaySeconds);
    EXPECT_EQ(wrote.kind, Kind::Wrote);
    EXPECT_TRUE(wrote.first) << "the designer hears the disk took it at last";
}

}  // namespace
