// Reading and writing "Level.lvl" through the playing state, on a state built without GL.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "file_bytes.h"
#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world/world_fixture.h"

namespace {

constexpr std::size_t Fixed = 16396;  // tiles, player x and y, record count

void putInt(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
}
void putFloat(std::string& out, float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    putInt(out, bits);
}

// A level file: every tile `kind`, the player at `start`, the count as given (which may
// disagree with the records that follow).
std::string levelBytes(std::uint8_t kind, glm::vec2 start, std::int32_t count,
                       const std::vector<LevelRecord>& records) {
    std::string out(LevelFile::TileBytes, static_cast<char>(kind));
    putFloat(out, start.x);
    putFloat(out, start.y);
    putInt(out, count);
    for (const LevelRecord& record : records) {
        putInt(out, record.typeId);
        putFloat(out, record.position.x);
        putFloat(out, record.position.y);
    }
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class LevelFileTest : public WorldTest {
protected:
    // The entities other than the player, as type and position.
    std::vector<LevelRecord> others() const {
        std::vector<LevelRecord> out;
        for (const Entity* entity : playing->entities) {
            if (entity == player) continue;
            const auto* object = dynamic_cast<const EObject*>(entity);
            out.push_back({entity->typeId(), object ? object->position : glm::vec2(-1.f)});
        }
        return out;
    }
};

TEST_F(LevelFileTest, SavingOnlyThePlayerWritesTheFixedPartWithCountZero) {
    player->setPosition({64.f, 96.5f});
    playing->saveLevel("Only.lvl");
    std::string expected = levelBytes(TileEmpty, {64.f, 96.5f}, 0, {});
    expected[4 + 4 * 256] = static_cast<char>(TileFloor);  // the state's one tile
    EXPECT_EQ(fileBytes("Only.lvl"), expected);
    EXPECT_EQ(expected.size(), Fixed);
}

TEST_F(LevelFileTest, SaveThenLoadGivesTheSameLevelWithFreshEntities) {
    paintRow(10, 3, 7, TileWall);
    playing->tileMap.setTile(255, 63, TileWin);
    EHatman* hatman = spawn<EHatman>({300.f, 200.f});
    hatman->fireTimer = 0.5f;
    EProjectile* stink = spawn<EProjectile>({50.25f, -60.f});
    stink->velocity = {100.f, 0.f};
    player->setPosition({64.f, 96.f});
    playing->saveLevel("Saved.lvl");
    EXPECT_EQ(std::filesystem::file_size("Saved.lvl"), Fixed + 2 * 12);
    const std::vector<std::uint8_t> savedTiles = playing->tileMap.tiles;

    player->setPosition({1.f, 1.f});
    paintRow(10, 0, 255, TileEmpty);
    // Twice before one update: the old entities are queued twice and deleted once, and the
    // second load queues the first load's.
    playing->loadLevel("Saved.lvl");
    playing->loadLevel("Saved.lvl");
    EXPECT_EQ(playing->tileMap.tiles, savedTiles);
    EXPECT_EQ(player->position, glm::vec2(64.f, 96.f));
    const std::vector<LevelRecord> all = others();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(std::vector<LevelRecord>(all.end() - 2, all.end()),
              (std::vector<LevelRecord>{{TypeHatman, {300.f, 200.f}}, {TypeProjectile, {50.25f, -60.f}}}));

    playing->step(Step, {});
    EXPECT_FALSE(alive(hatman));
    EXPECT_FALSE(alive(stink));
    ASSERT_EQ(nonPlayers().size(), 2u);
    // Freshly constructed: a full fire timer (less the one step), a projectile at rest.
    EXPECT_FLOAT_EQ(static_cast<const EHatman*>(nonPlayers()[0])->fireTimer, 5.f - Step);
    EXPECT_EQ(static_cast<const EProjectile*>(nonPlayers()[1])->velocity, glm::vec2(0.f));
}

TEST_F(LevelFileTest, SavingFewerEntitiesOverALongerFileLeavesExactlyTheNewLevel) {
    for (float x : {100.f, 200.f, 300.f}) spawn<EHatman>({x, 50.f});
    playing->saveLevel("Level.lvl");
    const std::string three = fileBytes("Level.lvl");
    ASSERT_EQ(three.size(), Fixed + 3 * 12);

    playing->pendingRemoval = {nonPlayers()[1], nonPlayers()[2]};
    playing->step(Step, {});
    playing->saveLevel("Level.lvl");
    const std::string one = fileBytes("Level.lvl");
    ASSERT_EQ(one.size(), Fixed + 12);  // none of the old records' bytes stay behind
    EXPECT_TRUE(one.compare(0, LevelFile::TileBytes, three, 0, LevelFile::TileBytes) == 0);

    playing->loadLevel("Level.lvl");
    playing->step(Step, {});
    ASSERT_EQ(nonPlayers().size(), 1u);
    EXPECT_EQ(nonPlayers()[0]->typeId(), TypeHatman);
}

TEST_F(LevelFileTest, RecordsOfOtherTypesAreSkippedWholly) {
    writeFile("Mixed.lvl", levelBytes(TileFloor, {10.f, 20.f}, 4,
                                      {{TypeEnemy, {1.f, 2.f}},
                                       {TypeHatman, {30.f, 40.f}},
                                       {TypePlayer, {5.f, 6.f}},
                                       {TypeProjectile, {70.f, 80.f}}}));
    playing->loadLevel("Mixed.lvl");
    EXPECT_EQ(others(),
              (std::vector<LevelRecord>{{TypeHatman, {30.f, 40.f}}, {TypeProjectile, {70.f, 80.f}}}));
    EXPECT_EQ(player->position, glm::vec2(10.f, 20.f));
}

// The Checkpoint kind only adds a value: a level from before it loads and saves as the same
// bytes, and one with checkpoints keeps them as tiles, whichever flags Jane has raised; a
// load starts the level again with every flag down.
TEST_F(LevelFileTest, LevelsWithAndWithoutCheckpointsSaveAsTheyWereRead) {
    // Every kind a level held before checkpoints, row after row, and records of each type.
    const auto older = [](std::size_t cell) {
        constexpr std::uint8_t Kinds[] = {TileFloor, TileWall, TileSpike, TileWin, TileEmpty};
        return Kinds[(cell / 3 + cell / LevelColumns) % 5];
    };
    const std::vector<LevelRecord> records = {
        {TypeHatman, {300.5f, 200.25f}}, {TypeProjectile, {-40.f, 1e9f}}, {TypeHatman, {4095.f, 1023.f}}};
    const auto bytesOf = [&](bool checkpoints) {
        std::string bytes = levelBytes(TileEmpty, {136.f, 784.f}, 3, records);
        for (std::size_t cell = 0; cell < LevelFile::TileBytes; ++cell)
            bytes[cell] =
                static_cast<char>(checkpoints && cell % 97 == 0 ? std::uint8_t{TileCheckpoint} : older(cell));
        return bytes;
    };
    playing->paused = true;  // so that nobody moves between the load and the save
    for (const bool checkpoints : {false, true}) {
        SCOPED_TRACE(checkpoints ? "with checkpoints" : "from before checkpoints");
        const std::string bytes = bytesOf(checkpoints);
        writeFile("Read.lvl", bytes);
        playing->raisedCheckpoints = {{0, 0}, {97, 0}};
        playing->lastCheckpoint = glm::ivec2(97, 0);
        ASSERT_TRUE(playing->loadLevel("Read.lvl").ok);
        EXPECT_FALSE(playing->lastCheckpoint.has_value());
        EXPECT_TRUE(playing->raisedCheckpoints.empty());

        playing->raisedCheckpoints = {{0, 0}};  // a raised flag is play's, not the level's
        playing->step(Step, {});                // the old entities go
        ASSERT_TRUE(playing->saveLevel("Written.lvl").ok);
        EXPECT_EQ(fileBytes("Written.lvl"), bytes);
    }
}

// Files that would make a plain reader run past the loaded bytes. A file without the whole
// fixed part changes nothing; one with fewer records than announced loads those it holds.
TEST_F(LevelFileTest, ShortFilesNeverReadPastTheirBytes) {
    const std::string twoRecords =
        levelBytes(TileWall, {10.f, 20.f}, 5, {{TypeHatman, {1000.f, 2.f}}, {TypeProjectile, {3000.f, 4.f}}});
    struct Case {
        const char* name;
        bool create;
        std::string bytes;
        bool loads;
        std::size_t entities;
    };
    const Case cases[] = {
        {"missing", false, "", false, 1},
        {"empty", true, "", false, 1},
        {"100 bytes", true, std::string(100, '\x01'), false, 1},
        {"one byte short of the count", true, levelBytes(TileWall, {10.f, 20.f}, 0, {}).substr(0, Fixed - 1),
         false, 1},
        {"announces 5, holds 2", true, twoRecords, true, 2},
        {"announces 5, holds 2 and a half", true, twoRecords + std::string(6, '\x06'), true, 2},
        {"announces a huge count", true,
         levelBytes(TileWall, {10.f, 20.f}, 0x7FFFFFFF, {{TypeHatman, {1.f, 2.f}}}), true, 1},
        {"negative count", true, levelBytes(TileWall, {10.f, 20.f}, -1, {{TypeHatman, {1.f, 2.f}}}), true, 0},
    };
    playing->paused = true;  // each step only takes the replaced entities away
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A level already in place: one enemy, a marked tile, the player somewhere.
        playing->tileMap.setTile(4, 4, TileFloor);
        player->setPosition({128.f, 800.f});
        EHatman* before = spawn<EHatman>({500.f, 100.f});
        std::filesystem::remove("Case.lvl");
        if (c.create) writeFile("Case.lvl", c.bytes);

        playing->loadLevel("Case.lvl");
        playing->step(Step, {});
        if (c.loads) {
            EXPECT_FALSE(alive(before));
            EXPECT_EQ(playing->tileMap.getTile(4, 4), TileWall);
            EXPECT_EQ(player->position, glm::vec2(10.f, 20.f));
            EXPECT_EQ(nonPlayers().size(), c.entities);
        } else {
            EXPECT_TRUE(alive(before));
            EXPECT_EQ(playing->tileMap.getTile(4, 4), TileFloor);
            EXPECT_EQ(player->position, glm::vec2(128.f, 800.f));
            EXPECT_EQ(nonPlayers().size(), 1u);
        }
        EXPECT_EQ(fileBytes("Case.lvl"), c.bytes);                 // reading leaves the file as it was
        EXPECT_EQ(std::filesystem::exists("Case.lvl"), c.create);  // and creates none
        playing->pendingRemoval = nonPlayers();
        playing->step(Step, {});
    }
}

// A 1.2 MB level of 100 000 Hatmen: loading it queues every entity of the old level at once,
// and each deleted entity takes its sprite out of long lists. Removal one entity at a time
// was quadratic and froze the game for minutes; this only finishes in time when it is linear.
TEST_F(LevelFileTest, AHundredThousandHatmenLoadAndAreReplacedWhole) {
    constexpr std::size_t Count = 100000;
    std::vector<LevelRecord> records;
    for (std::size_t i = 0; i < Count; ++i)
        records.push_back({TypeHatman, {static_cast<float>(i % 4000), static_cast<float>(i % 1000)}});
    writeFile("Crowd.lvl", levelBytes(TileEmpty, {10.f, 20.f}, static_cast<std::int32_t>(Count), records));
    playing->enter();  // the sprites are drawn, so they sit in the renderer's lists too
    playing->paused = true;

    spawn<EHatman>({500.f, 100.f});
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        const Entity* first = nonPlayers().front();
        playing->loadLevel("Crowd.lvl");
        playing->step(Step, {});
        const std::vector<Entity*> crowd = nonPlayers();
        ASSERT_EQ(crowd.size(), Count);
        EXPECT_NE(crowd.front(), first);
        // Tile map, player sprite, one sprite per Hatman, in creation order.
        const auto& world = playing->layerLists[3];
        ASSERT_EQ(world.size(), Count + 2);
        EXPECT_EQ(world[2], spriteOf(*static_cast<EHatman*>(crowd.front())));
        EXPECT_EQ(world.back(), spriteOf(*static_cast<EHatman*>(crowd.back())));
        EXPECT_EQ(gHandler.layerElements(3), world);
    }
}

}  // namespace
