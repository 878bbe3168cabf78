// The level editor inside a playing state built without GL; the mouse is set on the
// renderer directly and the camera keys are passed to step().
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/level/TmxMap.h"
#include "world/EHatman.h"
#include "world/world_fixture.h"

namespace {

// SFML key codes.
constexpr int KeyD = sf::Keyboard::D, KeyH = sf::Keyboard::H, KeyL = sf::Keyboard::L, KeyS = sf::Keyboard::S,
              Num0 = sf::Keyboard::Num0, Num1 = sf::Keyboard::Num1, Num2 = sf::Keyboard::Num2,
              Num4 = sf::Keyboard::Num4;

class EditorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Cells below are counted from the window's corner at the level's corner.
        playing->camera = {0.f, 0.f};
        playing->enter();  // keys reach an entered state only
        // A wall sprite as the tile map leaves it after drawing a run of three.
        GSprite& wall = playing->tileView.tileSprites.at(TileWall);
        wall.width = 48.f;
        wall.height = 16.f;
        wall.uvMin = {0.f, 0.f, 1.f};
        wall.uvMax = {3.f, 1.f, 1.f};
    }

    void TearDown() override {
        mouseButton(false, false);
        mouseButton(true, false);
        WorldTest::TearDown();
    }

    void editorOn() {
        playing->onKey(KeyD);
        ASSERT_TRUE(playing->editMode);
    }

    void cursorAt(int x, int y) { gHandler.setMousePosition(x, y); }
};

TEST_F(EditorTest, PreviewSitsOverTheCursorTileAndTheLeftButtonPaintsIt) {
    struct Case {
        glm::ivec2 cursor;
        glm::vec2 camera;
        bool shown;
        glm::vec2 preview;  // window pixels
        glm::ivec2 tile;
    };
    const Case cases[] = {
        {{100, 50}, {0.f, 0.f}, true, {96.f, 32.f}, {3, 1}},
        {{100, 50}, {40.f, 8.f}, true, {80.f, 48.f}, {5, 2}},
        {{799, 639}, {3696.f, 704.f}, true, {768.f, 608.f}, {255, 63}},  // the last tile
        {{100, 50}, {-100.f, 0.f}, false, {}, {-1, 1}},                  // left of the level
        {{799, 639}, {3697.f, 0.f}, false, {}, {256, 19}},               // right of it
    };
    editorOn();
    playing->onKey(Num2);
    ASSERT_EQ(playing->editor.brush, TileWall);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor.x << "," << c.cursor.y << " camera "
                                        << c.camera.x << "," << c.camera.y);
        mouseButton(false, false);  // each case its own stroke
        playing->step(Step, {});
        std::fill(playing->tileMap.tiles.begin(), playing->tileMap.tiles.end(), std::uint8_t{TileEmpty});
        cursorAt(c.cursor.x, c.cursor.y);
        playing->camera = c.camera;
        mouseButton(false, true);
        playing->step(Step, {});

        const GSprite& preview = playing->editor.brushPreview;
        EXPECT_EQ(preview.visible, c.shown);
        const auto painted =
            std::count(playing->tileMap.tiles.begin(), playing->tileMap.tiles.end(), TileWall);
        if (!c.shown) {
            EXPECT_EQ(painted, 0);
            continue;
        }
        EXPECT_EQ(glm::vec2(preview.position), c.preview);
        // One whole tile at twice its size, half transparent.
        EXPECT_EQ(preview.width, 32.f);
        EXPECT_EQ(preview.height, 32.f);
        EXPECT_EQ(preview.uvMax, glm::vec3(1.f, 1.f, 1.f));
        EXPECT_EQ(preview.uvMin, glm::vec3(0.f, 0.f, 1.f));
        EXPECT_EQ(preview.colour.a, 0.5f);
        EXPECT_EQ(painted, 1);
        EXPECT_EQ(playing->tileMap.getTile(c.tile.x, c.tile.y), TileWall);
    }
}

// Found by fuzzing: a level file can send the player, and the camera after it, to the far
// ends of float. The cell under the cursor must stay an int and a stroke between two such
// cells must stay short: nothing painted off the level, no undefined conversion, no endless line.
TEST_F(EditorTest, CameraAtTheFarEndsOfFloatPaintsNothing) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const glm::vec2 cameras[][2] = {
        {{-Inf, 0.f}, {-1.6e31f, 0.f}},
        {{0.f, -Inf}, {0.f, -9.4e20f}},
        {{1.6e31f, 9.4e20f}, {Inf, Inf}},
        {{std::nanf(""), std::nanf("")}, {-Inf, -Inf}},
    };
    editorOn();
    playing->onKey(Num2);
    cursorAt(100, 50);
    for (const auto& pair : cameras) {
        SCOPED_TRACE(testing::Message() << "camera " << pair[0].x << "," << pair[0].y);
        mouseButton(false, false);
        playing->step(Step, {});
        mouseButton(false, true);
        for (const glm::vec2& camera : pair) {  // a stroke from one far cell to another
            playing->camera = camera;
            playing->step(Step, {});
            EXPECT_FALSE(playing->editor.brushPreview.visible);
        }
        EXPECT_EQ(std::count(playing->tileMap.tiles.begin(), playing->tileMap.tiles.end(), TileWall), 0);
    }
}

TEST_F(EditorTest, EraseBrushHidesThePreviewAndEmptiesTiles) {
    paintRow(1, 0, 10, TileFloor);
    editorOn();
    cursorAt(100, 50);
    playing->step(Step, {});
    EXPECT_TRUE(playing->editor.brushPreview.visible);  // brush 0, "Floor", from the start

    playing->onKey(Num0);
    EXPECT_EQ(playing->editor.brush, -1);
    mouseButton(false, true);
    for (int x : {100, 140, 180}) {  // a drag along the row
        cursorAt(x, 50);
        playing->step(Step, {});
        EXPECT_FALSE(playing->editor.brushPreview.visible);
    }
    for (int column : {3, 4, 5}) EXPECT_EQ(playing->tileMap.getTile(column, 1), TileEmpty) << column;
    EXPECT_EQ(playing->tileMap.getTile(6, 1), TileFloor);
}

TEST_F(EditorTest, OtherButtonPlacesThePlayerAtTheCursor) {
    editorOn();
    playing->camera = {40.f, 10.f};
    cursorAt(301, 200);
    mouseButton(true, true);
    playing->step(Step, {});
    EXPECT_EQ(player->position, glm::vec2(190.5f, 110.f));
    EXPECT_EQ(playing->tileMap.getTile(11, 6), TileEmpty);  // the left button paints, not this one
}

TEST_F(EditorTest, HatmanDropsAtTheCursorAndStandsStillUntilEditingEnds) {
    editorOn();
    playing->camera = {40.f, 0.f};
    cursorAt(300, 200);
    playing->onKey(KeyH);
    ASSERT_EQ(nonPlayers().size(), 1u);
    auto* hatman = dynamic_cast<EHatman*>(playing->entities.back());
    ASSERT_NE(hatman, nullptr);
    EXPECT_EQ(hatman->position, glm::vec2(190.f, 100.f));
    EXPECT_EQ(spriteOf(*hatman)->position, glm::vec3(190.f, 100.f, 0.f));

    for (int i = 0; i < 10; ++i) playing->step(Step, {});
    EXPECT_EQ(hatman->position, glm::vec2(190.f, 100.f));
    EXPECT_EQ(hatman->fireTimer, EHatman::FireInterval);
    playing->onKey(KeyD);
    playing->step(Step, {});
    EXPECT_GT(hatman->position.y, 100.f);  // falls once play resumes
}

TEST_F(EditorTest, CameraKeysMoveExactlyFourTimesAsFastWithShiftWhateverTheTimeScale) {
    using Keys = EditorCamera::Keys;
    constexpr int Updates = 6;
    const float plain = Updates * 0.016666f * EditorCamera::Speed;  // 10 world pixels less a hair
    struct Case {
        Keys keys;
        glm::vec2 direction;
        float factor;
    };
    const Case cases[] = {
        {{true, false, false, false}, {0.f, -1.f}, 1.f},
        {{false, true, false, false}, {0.f, 1.f}, 1.f},
        {{false, false, true, false}, {-1.f, 0.f}, 1.f},
        {{false, false, false, true}, {1.f, 0.f}, 1.f},
        {{false, false, true, true}, {0.f, 0.f}, 1.f},
        {{false, false, false, true, true}, {1.f, 0.f}, 4.f},
        {{true, false, false, false, true}, {0.f, -1.f}, 4.f},
    };
    editorOn();
    playing->onKey(keySlow);
    playing->update(*game);
    ASSERT_FLOAT_EQ(playing->timeScale, 0.2f);
    for (const Case& c : cases) {
        playing->camera = {0.f, 0.f};
        // Each step of 1.67 pixels adds up unrounded; only the drawn view is whole.
        for (int i = 0; i < Updates; ++i) playing->step(0.016666f, {{}, {c.keys, {}}});
        const glm::vec2 expected = c.direction * plain * c.factor;
        EXPECT_NEAR(playing->camera.x, expected.x, 1e-3f);
        EXPECT_NEAR(playing->camera.y, expected.y, 1e-3f);
        const glm::mat4& view = gHandler.layer(3).view;
        EXPECT_EQ(glm::vec2(view[3]), -glm::round(expected));
    }
}

TEST_F(EditorTest, EditorKeysDoNothingWhileEditModeIsOff) {
    EHatman* hatman = spawn<EHatman>({300.f, 100.f});
    player->setPosition({64.f, 96.f});
    playing->saveLevel("Level.lvl");
    playing->tileMap.setTile(0, 0, TileWin);
    player->setPosition({1.f, 2.f});

    cursorAt(300, 200);
    for (int code : {KeyL, KeyS, KeyH, Num0, Num1, Num2, Num4}) playing->onKey(code);
    playing->paused = true;  // freezes the Hatman, as editing would
    playing->step(Step, {});
    EXPECT_EQ(playing->editor.brush, 0);
    EXPECT_EQ(nonPlayers(), std::vector<Entity*>{hatman});
    EXPECT_EQ(player->position, glm::vec2(1.f, 2.f));                          // not loaded
    EXPECT_EQ(std::ifstream("Level.lvl", std::ios::binary).get(), TileEmpty);  // not saved over
    EXPECT_FALSE(playing->editor.brushPreview.visible);
}

TEST_F(EditorTest, SaveAndLoadKeysWriteAndReadTheLevelFile) {
    editorOn();
    cursorAt(300, 200);
    playing->onKey(KeyH);
    playing->onKey(KeyH);
    player->setPosition({64.f, 96.f});
    playing->tileMap.setTile(7, 7, TileSpike);
    playing->onKey(KeyS);
    EXPECT_EQ(std::filesystem::file_size("Level.lvl"), 16396u + 2 * 12);

    playing->tileMap.setTile(7, 7, TileEmpty);
    player->setPosition({1.f, 2.f});
    playing->onKey(KeyL);
    playing->step(Step, {});
    EXPECT_EQ(playing->tileMap.getTile(7, 7), TileSpike);
    EXPECT_EQ(player->position, glm::vec2(64.f, 96.f));
    ASSERT_EQ(nonPlayers().size(), 2u);
    for (const Entity* entity : nonPlayers()) {
        EXPECT_EQ(entity->typeId(), TypeHatman);
        EXPECT_EQ(static_cast<const EHatman*>(entity)->position, glm::vec2(150.f, 100.f));
    }
}

TEST_F(EditorTest, AMapPlaysAndTheEditorKeepsItsLevelFileBesideIt) {
    LevelBytes drawn;
    drawn.level.tiles[5 + 256 * 50] = TileWall;
    drawn.level.player = {40.f, 784.f};
    drawn.level.records = {{TypeHatman, {300.f, 784.f}}};
    tmx::Report report;
    std::filesystem::create_directory("maps");
    const std::string map = tmx::writeMap(drawn, "Tiles.tsx", report);
    std::ofstream("maps/Castle.tmx") << map;
    std::ofstream("maps/Tiles.tsx") << tmx::writeTileset("Tiles.png");

    playing.reset();
    playing = std::make_unique<GamePlaying>("maps/Castle.tmx");
    player = playing->player;
    playing->enter();
    EXPECT_EQ(playing->tileMap.getTile(5, 50), TileWall);
    EXPECT_EQ(player->position, glm::vec2(40.f, 784.f));
    ASSERT_EQ(nonPlayers().size(), 1u);
    EXPECT_EQ(playing->editor.session.filePath, "maps/Castle.lvl");

    editorOn();
    playing->onKey(KeyL);  // nothing saved yet
    EXPECT_THAT(playing->editor.status.messageText(), ::testing::StartsWith("Could not load Castle.lvl: "));
    playing->onKey(KeyS);
    EXPECT_EQ(playing->editor.status.messageText(), "Saved Castle.lvl (16408 bytes)");
    EXPECT_EQ(std::filesystem::file_size("maps/Castle.lvl"), 16408u);
    EXPECT_FALSE(std::filesystem::exists("Level.lvl"));
    playing->onKey(KeyL);
    EXPECT_EQ(playing->editor.status.messageText(), "Loaded Castle.lvl");
    std::ifstream written("maps/Castle.tmx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), map);  // never written back
}

}  // namespace
