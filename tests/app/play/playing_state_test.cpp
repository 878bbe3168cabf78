#include <fstream>
#include <string>

#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world/world_fixture.h"

namespace {

using PlayingStateTest = WorldTest;

TEST_F(PlayingStateTest, WithoutAnyFilesTheLevelIsEmptyButForOneFloorTile) {
    EXPECT_EQ(currentPlaying, playing.get());
    EXPECT_EQ(player->position, glm::vec2(128.f, 800.f));
    EXPECT_EQ(player->size, glm::vec2(8.f, 16.f));
    const auto& tiles = playing->tileMap.tiles;
    ASSERT_EQ(tiles.size(), 256u * 64u);
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), TileEmpty), 256 * 64 - 1);
    EXPECT_EQ(playing->tileMap.getTile(4, 4), TileFloor);
    EXPECT_EQ(playing->tileView.tileSprites.size(), static_cast<std::size_t>(TileKindCount));
    // The world layer holds the tile map first, then the sprites in creation order.
    const auto& world = playing->layerLists[3];
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0], &playing->tileView);
    EXPECT_EQ(world[1], spriteOf(*player));
}

TEST_F(PlayingStateTest, EntitiesQueuedForRemovalAreUpdatedThenDeletedOnce) {
    EHatman* hatman = spawn<EHatman>({300.f, 100.f});
    EProjectile* stink = spawn<EProjectile>({300.f, 100.f});
    playing->pendingRemoval = {hatman, stink, hatman};
    playing->update(*game);
    EXPECT_FALSE(alive(hatman));
    EXPECT_FALSE(alive(stink));
    EXPECT_TRUE(playing->pendingRemoval.empty());
    EXPECT_EQ(playing->layerLists[3].size(), 2u);  // tile map and player sprite
}

// Taken out of the walk and of the drawn lists everywhere it appears, deleted once (ASan
// reports a second delete), while the others keep their sprites in creation order.
TEST_F(PlayingStateTest, AnEntityQueuedAndListedAgainIsTakenOutEverywhere) {
    playing->enter();
    playing->paused = true;  // no Hatman throws
    EHatman* first = spawn<EHatman>({300.f, 100.f});
    EHatman* doomed = spawn<EHatman>({400.f, 100.f});
    EHatman* last = spawn<EHatman>({500.f, 100.f});
    playing->pendingRemoval = {doomed, doomed};
    playing->entities.push_back(doomed);
    // Listed again by the state only: the renderer registers an element once per layer.
    playing->addBorrowedElement(spriteOf(*doomed), 3, false);
    playing->update(*game);
    EXPECT_EQ(playing->entities, (std::vector<Entity*>{player, first, last}));
    const std::vector<GElement*> world{&playing->tileView, spriteOf(*player), spriteOf(*first),
                                       spriteOf(*last)};
    EXPECT_EQ(playing->layerLists[3], world);
    EXPECT_EQ(gHandler.layerElements(3), world);
    EXPECT_TRUE(playing->pendingRemoval.empty());
}

TEST_F(PlayingStateTest, DestroyingTheStateDeletesEveryEntityOnce) {
    EHatman* hatman = spawn<EHatman>({300.f, 100.f});
    EProjectile* queuedOnly = new EProjectile(playing.get());  // on pendingRemoval without being listed
    playing->pendingRemoval = {hatman, queuedOnly, hatman};
    playing->enter();
    EXPECT_FALSE(gHandler.layerElements(3).empty());
    playing.reset();  // ASan reports any double delete or leak
    EXPECT_EQ(currentPlaying, nullptr);
    for (int layer = 0; layer < GHandler::LayerCount; ++layer)
        EXPECT_TRUE(gHandler.layerElements(layer).empty());
    EXPECT_TRUE(gHandler.mouseHooks().empty());
    EXPECT_TRUE(gHandler.keyHooks().empty());
}

// A start paused (P on the title) draws the level where play will show it: the camera rests
// on the player from the start, and resuming does not move it.
TEST_F(PlayingStateTest, TheCameraStartsAtRestOnThePlayer) {
    const glm::vec2 start(0.f, 640.f);  // centred on her (128, 800) but for the level's left edge
    EXPECT_EQ(playing->camera, start);
    playing->enter();
    playing->onKey(keyPause);
    playing->update(*game);
    EXPECT_TRUE(playing->paused);
    EXPECT_EQ(playing->camera, start);
    EXPECT_EQ(gHandler.layer(3).view[3], glm::vec4(-start, 0.f, 1.f));
    paintRow(cellOf(player->position.y + CharacterHalfSize.y), 0, 255, TileFloor);  // she stands
    playing->onKey(keyPause);
    playing->update(*game);
    EXPECT_FALSE(playing->paused);
    EXPECT_EQ(playing->camera, start);
    playing->exit();
}

TEST_F(PlayingStateTest, CameraIsRoundedHalvesAwayFromZeroIntoTheWorldViewAndKeepsItsFractions) {
    playing->paused = true;  // the player's own camera rule stays out of it
    playing->camera = {10.5f, -10.5f};
    playing->update(*game);
    EXPECT_EQ(playing->camera, glm::vec2(10.5f, -10.5f));
    const glm::mat4& view = gHandler.layer(3).view;
    EXPECT_EQ(view[3], glm::vec4(-11.f, 11.f, 0.f, 1.f));
}

TEST_F(PlayingStateTest, PausedOrEditingFreezesEntitiesButNotTheCamera) {
    EHatman* hatman = spawn<EHatman>({300.f, 100.f});
    for (auto [paused, editing] : {std::pair{true, false}, {false, true}}) {
        playing->paused = paused;
        playing->editMode = editing;
        playing->camera = {0.4f, 0.f};
        playing->update(*game);
        EXPECT_EQ(hatman->position, glm::vec2(300.f, 100.f));
        EXPECT_EQ(playing->shownCamera(), glm::vec2(0.f, 0.f));
    }
    playing->paused = playing->editMode = false;
    playing->timeScale = 0.2f;
    playing->update(*game);
    EXPECT_FLOAT_EQ(hatman->velocity.y, 100.f * Step * 0.2f * (1.f - 0.2f * Step * 0.2f));
}

TEST_F(PlayingStateTest, KeysOfPlayPauseSlowAndQuit) {
    constexpr int D = 3, Escape = 36;
    // The pause and slow keys act on the next update's record.
    const auto press = [&](int code) {
        playing->onKey(code);
        playing->update(*game);
    };
    press(keyPause);  // not entered yet: ignored
    EXPECT_FALSE(playing->paused);
    playing->enter();

    press(Escape);  // pauses a running game
    EXPECT_TRUE(playing->paused);
    EXPECT_EQ(playing->pauseOverlay.colour, glm::vec4(0.f, 0.f, 0.f, 0.5f));
    press(keyPause);  // resumes
    EXPECT_FALSE(playing->paused);
    EXPECT_EQ(playing->pauseOverlay.colour.a, 0.f);
    EXPECT_FALSE(playing->quitRequested);
    playing->onKey(Escape);
    playing->onKey(Escape);  // again within the same frame: the pause it made is there to quit
    EXPECT_TRUE(playing->quitRequested);
    playing->update(*game);
    EXPECT_TRUE(playing->paused);
    EXPECT_TRUE(playing->endNow);
    playing->quitRequested = playing->endNow = false;

    press(keySlow);
    EXPECT_FLOAT_EQ(playing->timeScale, 0.2f);
    press(keySlow);
    EXPECT_FLOAT_EQ(playing->timeScale, 1.f);
    playing->onKey(keySlow);
    playing->onKey(keySlow);  // twice within a frame: on and off again
    playing->update(*game);
    EXPECT_FLOAT_EQ(playing->timeScale, 1.f);
    playing->onKey(D);
    EXPECT_TRUE(playing->editMode);
    playing->onKey(D);
    EXPECT_FALSE(playing->editMode);
}

TEST_F(PlayingStateTest, QuitEndsAtOnceFromThePauseScreenAndAfterTheEndMessageOtherwise) {
    // A step alone plays on (the level fuzzer runs a level past its win or death); the
    // update asks the game to end.
    playing->paused = true;
    playing->quitRequested = true;
    playing->step(Step, {});
    EXPECT_TRUE(playing->endNow);
    playing->paused = playing->quitRequested = playing->endNow = false;

    // Two updates; then the game holds the status main ends with, or none when play goes on.
    constexpr int PlaysOn = -1;
    struct Case {
        const char* what;
        bool paused;
        int health;
        bool messageTimeOver;  // after the first update
        int status;
    } cases[] = {
        {"quit from the pause screen", true, 3, false, 1},
        {"win, message still showing", false, 3, false, PlaysOn},
        {"win, message shown", false, 3, true, 1},
        {"death, message shown", false, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game = std::make_unique<Game>();
        game->dt = Step;
        playing->ending = PlayHud::Ending::None;
        playing->endNow = false;
        playing->paused = c.paused;
        player->health = c.health;
        playing->quitRequested = true;
        playing->update(*game);
        if (c.messageTimeOver) playing->endAt = std::chrono::steady_clock::now();
        playing->update(*game);
        EXPECT_EQ(game->exitStatus.value_or(PlaysOn), c.status);
    }
}

// "Level complete!" keeps to the middle unless Jane or the flag is there; then it moves to
// the nearest row clear of both.
TEST_F(PlayingStateTest, TheEndMessageCoversNeitherJaneNorTheFlag) {
    paintRow(FloorRow, 0, 60, TileFloor);
    struct Case {
        const char* name;
        glm::vec2 jane;  // her centre, world pixels; the camera rests on her
        int flagColumn;  // a flag of four cells standing on the floor, or -1
        bool keepsTheMiddle;
    } cases[] = {
        // The camera held at the level's left edge: Jane stands left of the message's row.
        {"Jane far left, no flag", {40.f, 784.f}, -1, true},
        {"Jane in the middle", {500.f, 784.f}, -1, false},
        {"Jane beside a flag", {500.f, 784.f}, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playing->ending = PlayHud::Ending::None;
        playing->endNow = playing->quitRequested = false;
        for (int y = FloorRow - 4; y < FloorRow; ++y)
            for (int x = 30; x < 35; ++x)
                playing->tileMap.setTile(x, y, x == c.flagColumn ? TileWin : TileEmpty);
        player->setPosition(c.jane);
        player->health = 3;
        playing->restCameraOnPlayer();
        playing->quitRequested = true;  // touching the flag, alive
        playing->step(Step, {});
        ASSERT_EQ(playing->ending, PlayHud::Ending::Won);
        playing->hud.draw(gHandler);
        gHandler.batch().clear();
        const GText& message = playing->hud.wonMessage;
        ASSERT_TRUE(message.visible);
        const glm::vec2 low(message.position.x, message.position.y);
        const glm::vec2 high = low + glm::vec2(message.width, 8.f * message.textScale);
        const auto covers = [&](glm::vec2 worldLow, glm::vec2 worldHigh) {
            const glm::vec2 a = (worldLow - playing->shownCamera()) * WorldScale;
            const glm::vec2 b = (worldHigh - playing->shownCamera()) * WorldScale;
            return low.x < b.x && a.x < high.x && low.y < b.y && a.y < high.y;
        };
        EXPECT_FALSE(covers(player->position - player->size, player->position + player->size)) << "Jane";
        if (c.flagColumn >= 0) {
            EXPECT_FALSE(covers({c.flagColumn * TileSize, (FloorRow - 4) * TileSize},
                                {(c.flagColumn + 1) * TileSize, FloorRow * TileSize}))
                << "the flag";
        }
        EXPECT_EQ(message.position.y == std::round(320.f) - 16.f, c.keepsTheMiddle) << message.position.y;
    }
}

TEST_F(PlayingStateTest, EndMessageFreezesTheSceneAndTellsAWinFromADeath) {
    EHatman* hatman = spawn<EHatman>({300.f, 200.f});
    playing->enter();
    struct Case {
        int health;
        bool spikes;  // the last hit point went on a spike
        PlayHud::Ending ending;
    } cases[] = {{2, false, PlayHud::Ending::Won},
                 {0, false, PlayHud::Ending::Died},
                 {0, true, PlayHud::Ending::Spiked}};
    for (const Case& c : cases) {
        playing->ending = PlayHud::Ending::None;
        player->health = c.health;
        player->killedBySpikes = c.spikes;
        playing->quitRequested = true;
        playing->update(*game);  // sees the request: the message, no exit yet
        EXPECT_EQ(playing->ending, c.ending);
        EXPECT_EQ(playing->hud.wonMessage.visible, c.ending == PlayHud::Ending::Won);
        EXPECT_EQ(playing->hud.diedMessage.visible, c.ending == PlayHud::Ending::Died);
        EXPECT_EQ(playing->hud.spikedMessage.visible, c.ending == PlayHud::Ending::Spiked);
        EXPECT_EQ(playing->pauseOverlay.colour.a, 0.5f);

        const glm::vec2 at = hatman->position;
        playing->onKey(keyPause);  // keys wait for the end
        playing->update(*game);
        EXPECT_EQ(hatman->position, at) << "the scene is frozen";
        EXPECT_FALSE(playing->paused);
        EXPECT_FALSE(playing->hud.pausedTitle.visible);
    }
    playing->exit();
}

TEST_F(PlayingStateTest, HudFollowsHitPointsPauseAndSlowMotion) {
    playing->enter();
    playing->update(*game);
    EXPECT_EQ(playing->hud.hearts.getText(), "\x7f\x7f\x7f");
    EXPECT_FALSE(playing->hud.pausedTitle.visible);
    EXPECT_FALSE(playing->hud.slowMarker.visible);

    player->health = 1;
    playing->onKey(keyPause);
    playing->onKey(keySlow);
    playing->update(*game);
    EXPECT_EQ(playing->hud.hearts.getText(), "\x7f\x80\x80");
    EXPECT_TRUE(playing->hud.pausedTitle.visible);
    EXPECT_TRUE(playing->hud.quitHint.visible);
    EXPECT_TRUE(playing->hud.slowMarker.visible);

    playing->onKey(keyPause);
    playing->onKey(keySlow);
    playing->update(*game);
    EXPECT_FALSE(playing->hud.pausedTitle.visible);
    EXPECT_FALSE(playing->hud.slowMarker.visible);
    playing->exit();
}

TEST_F(PlayingStateTest, TheLevelsNameShowsForTheFirstSecondsOfPlayOnly) {
    EXPECT_EQ(playing->hud.levelName.getText(), "Level");
    paintRow(FloorRow, 0, 30, TileFloor);  // she stands while the time runs
    player->setPosition({128.f, 784.f});
    playing->enter();
    playing->update(*game);
    EXPECT_TRUE(playing->hud.levelName.visible);
    // Paused or editing, the name neither shows nor runs its time out.
    playing->onKey(keyPause);
    for (int i = 0; i < 600; ++i) playing->update(*game);
    EXPECT_FALSE(playing->hud.levelName.visible);
    playing->onKey(keyPause);
    playing->update(*game);
    EXPECT_TRUE(playing->hud.levelName.visible);
    const int steps = static_cast<int>(GamePlaying::LevelNameTime / Step);
    for (int i = 0; i < steps - 10; ++i) playing->update(*game);
    EXPECT_TRUE(playing->hud.levelName.visible);
    for (int i = 0; i < 20; ++i) playing->update(*game);
    EXPECT_FALSE(playing->hud.levelName.visible);
    playing->exit();
}

TEST_F(PlayingStateTest, LevelRoundTripsAndShortFilesChangeNothing) {
    paintRow(10, 3, 7, TileWall);
    spawn<EHatman>({300.f, 200.f});
    spawn<EProjectile>({50.f, 60.f});
    player->setPosition({64.f, 96.f});
    playing->saveLevel("Saved.lvl");
    EXPECT_EQ(std::filesystem::file_size("Saved.lvl"), 16396u + 2 * 12);

    player->setPosition({1.f, 1.f});
    paintRow(10, 0, 255, TileEmpty);
    playing->loadLevel("Saved.lvl");
    playing->paused = true;  // nothing moves: the update only takes the old enemies away
    playing->update(*game);
    EXPECT_EQ(player->position, glm::vec2(64.f, 96.f));
    EXPECT_EQ(playing->tileMap.getTile(5, 10), TileWall);
    ASSERT_EQ(nonPlayers().size(), 2u);
    EXPECT_EQ(nonPlayers()[0]->typeId(), TypeHatman);
    EXPECT_EQ(nonPlayers()[1]->typeId(), TypeProjectile);

    // Cut off inside the fixed part: nothing is read, nothing is removed.
    std::ofstream("Short.lvl", std::ios::binary) << std::string(16395, '\0');
    playing->loadLevel("Short.lvl");
    EXPECT_TRUE(playing->pendingRemoval.empty());
    EXPECT_EQ(playing->tileMap.getTile(5, 10), TileWall);
}

}  // namespace
