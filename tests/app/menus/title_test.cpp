// The title screen and the menu button builder, driven through the real input dispatch.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/level/LevelStore.h"
#include "app/menus/GameOptions.h"
#include "app/menus/GameTitle.h"
#include "app/menus/LevelPreview.h"
#include "app/menus/MenuButton.h"
#include "app/play/GamePlaying.h"
#include "app/play/SpriteLooks.h"
#include "gl_fixture.h"
#include "scoped_work_dir.h"
#include "support/SFile.h"
#include "ui/GButton.h"
#include "ui/GMouseOver.h"
#include "ui/GText.h"
#include "ui/batch_capture.h"
#include "ui/menu_screens.h"
#include "world/CameraFollow.h"
#include "world/EPlayer.h"
#include "world/Entity.h"

namespace {

struct RecordingHook : ButtonHook {
    void onButton(int id, GButton* sender) override {
        ++calls;
        lastId = id;
        lastSender = sender;
    }
    int calls = 0, lastId = -1;
    GButton* lastSender = nullptr;
};

void expectColour(const glm::vec4& got, float r, float g, float b) {
    EXPECT_FLOAT_EQ(got.r, r);
    EXPECT_FLOAT_EQ(got.g, g);
    EXPECT_FLOAT_EQ(got.b, b);
    EXPECT_FLOAT_EQ(got.a, 1.f);
}

// A level of nothing but its start, (x, y), in the working directory.
void writeLevelAt(const std::string& path, glm::vec2 start) {
    LevelFile level;
    level.player = start;
    SFile bytes;
    level.write(bytes);
    std::ofstream(path, std::ios::binary) << bytes.view();
}

using Files = std::vector<std::string>;

using MenuButtonLayout = BatchCapture;

TEST_F(MenuButtonLayout, MiddleHalfWithInsetHighlightAndCentredLabel) {
    RecordingHook hook;
    std::unique_ptr<GButton> owned =
        makeMenuButton(0.25f, -1.f, 0.5f, -1.f, "Play", 0.9f, 0.6f, 0.3f, &hook, 4);
    GButton* button = owned.get();
    button->height = 25.f;
    button->position.y = 150.f;
    button->notify(GElement::NotifyLayout, &gHandler);

    EXPECT_FLOAT_EQ(button->position.x, 200.f);
    EXPECT_FLOAT_EQ(button->position.y, 150.f);
    EXPECT_FLOAT_EQ(button->width, 400.f);
    EXPECT_EQ(button->hook, &hook);
    EXPECT_EQ(button->buttonId, 4);
    expectColour(button->colour, 0.6f, 0.4f, 0.2f);

    ASSERT_EQ(button->children.size(), 2u);
    auto* highlight = dynamic_cast<GMouseOver*>(button->children[0]);
    auto* label = dynamic_cast<GText*>(button->children[1]);
    ASSERT_TRUE(highlight && label);
    EXPECT_EQ(highlight->parent, button);
    EXPECT_EQ(label->parent, button);
    EXPECT_EQ(highlight->position, glm::vec3(1.f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(highlight->width, 398.f);
    EXPECT_FLOAT_EQ(highlight->height, 23.f);
    expectColour(highlight->colour, 0.3f, 0.2f, 0.1f);
    expectColour(highlight->hoverColour, 0.45f, 0.3f, 0.15f);

    EXPECT_EQ(label->getText(), "Play");
    EXPECT_FLOAT_EQ(label->textScale, 2.f);
    EXPECT_FLOAT_EQ(label->width, 40.f);
    EXPECT_FLOAT_EQ(label->position.x, 180.f);
    EXPECT_NEAR(label->position.y, 4.8f, 1e-5f);
    expectColour(label->colour, 0.9f, 0.6f, 0.3f);
    owned.reset();  // takes its highlight and label with it (the leak check would say otherwise)
}

using TitleKeys = MenuScreensOn<BatchCapture>;

TEST_F(TitleKeys, SettingsKeysOpenSettingsWhichIgnoresThem) {
    for (const int key : {sf::Keyboard::O, sf::Keyboard::S}) {
        auto* title = show(new GameTitle);
        press(key);
        auto* options = current<GameOptions>();
        ASSERT_NE(options, nullptr) << "key " << key;
        EXPECT_TRUE(options->active);
        EXPECT_FALSE(title->active);
        EXPECT_EQ(timesRetired(title), 1);
        EXPECT_EQ(timesRetired(options), 0);
        game.update();
    }
}

TEST_F(TitleKeys, KeysAfterLeavingInTheSameFrameAreIgnored) {
    auto* title = show(new GameTitle);
    press(sf::Keyboard::O);
    press(sf::Keyboard::P);  // would play if the retired title still listened
    press(sf::Keyboard::S);
    ASSERT_NE(current<GameOptions>(), nullptr);
    EXPECT_EQ(timesRetired(title), 1);
    EXPECT_EQ(game.retiredStates.size(), 1u);
}

TEST_F(TitleKeys, OtherKeysAndUnknownButtonsDoNothing) {
    auto* title = show(new GameTitle);
    for (const int key : {sf::Keyboard::A, sf::Keyboard::B, sf::Keyboard::R, sf::Keyboard::Q}) press(key);
    title->onButton(3, nullptr);
    title->onButton(-1, nullptr);
    EXPECT_EQ(game.state, title);
    EXPECT_TRUE(game.running);
    EXPECT_TRUE(game.retiredStates.empty());
}

TEST_F(TitleKeys, ExitButtonStopsTheLoopAndTheScreenStays) {
    auto* title = show(new GameTitle);
    title->onButton(0, nullptr);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.state, title);
}

TEST_F(TitleKeys, EscapeAndEAskToEndAtOnceWithStatusZero) {
    for (const int key : {sf::Keyboard::Escape, sf::Keyboard::E}) {
        auto* title = show(new GameTitle);
        game.exitStatus.reset();
        press(key);
        EXPECT_EQ(game.exitStatus, 0) << "key " << key;
        EXPECT_EQ(game.state, title);  // main ends the program before anything else happens
    }
}

TEST_F(TitleKeys, LeftAndRightChooseALevelRoundTheEndsForTheRestOfTheRun) {
    ScopedWorkDir work("qv-title");
    writeLevelAt("Level.lvl", {100.f, 100.f});
    writeLevelAt("Level10.lvl", {1000.f, 900.f});
    writeLevelAt("Level2.lvl", {2000.f, 200.f});

    auto* title = show(new GameTitle);
    EXPECT_EQ(title->chooser.files, (Files{"Level.lvl", "Level2.lvl", "Level10.lvl"}));
    EXPECT_EQ(title->chooser.chosenFile(), "Level.lvl");
    struct Step {
        int key;  // or, below zero, the pad's left (-1) or right (-2)
        const char* chosen;
    };
    const Step steps[] = {{sf::Keyboard::Right, "Level2.lvl"},
                          {sf::Keyboard::Right, "Level10.lvl"},
                          {sf::Keyboard::Right, "Level.lvl"},
                          {sf::Keyboard::Left, "Level10.lvl"},
                          {-1, "Level2.lvl"},
                          {-2, "Level10.lvl"}};
    for (const Step& s : steps) {
        if (s.key >= 0)
            press(s.key);
        else
            title->onPadDirection(s.key == -1 ? -1 : 1, 0);
        EXPECT_EQ(title->chooser.chosenFile(), s.chosen) << "key " << s.key;
        EXPECT_EQ(game.chosenLevel, s.chosen);
    }
    // The preview looks round Jane's start, Jane beside the menu.
    EXPECT_EQ(title->preview.camera, titleCamera({1000.f, 900.f}));
    EXPECT_EQ(title->highlighted(), nullptr);  // the highlight's keys are Up, Down and Tab

    // The settings and back: the title keeps the choice.
    press(sf::Keyboard::O);
    game.update();
    auto* again = show(new GameTitle);
    EXPECT_EQ(again->chooser.chosenFile(), "Level10.lvl");
    // A chosen level gone since is not offered: the default is chosen again.
    std::filesystem::remove("Level10.lvl");
    auto* third = show(new GameTitle);
    EXPECT_EQ(third->chooser.chosenFile(), "Level.lvl");
    EXPECT_EQ(game.chosenLevel, "Level.lvl");
}

// The title's view of a level keeps play's height but puts Jane beside the menu's column
// (design pixels 200 to 600, world 100 to 300 of the view).
TEST(TitleCamera, JaneStandsBesideTheMenuColumn) {
    const float restY = restingOn({0.f, 900.f}, WorldView, LevelSize).corner.y;
    struct Case {
        const char* name;
        glm::vec2 player;
        float cornerX;
    } cases[] = {
        {"mid-level: 50 from the left edge", {1000.f, 900.f}, 950.f},
        {"the shipped levels' start", {104.f, 900.f}, 54.f},
        {"at the level's left edge, the view held there", {30.f, 900.f}, 0.f},
        {"near the right edge: the right-hand margin", {3800.f, 900.f}, 3450.f},
        {"at the right edge, the view held there", {4080.f, 900.f}, 3696.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 corner = titleCamera(c.player);
        EXPECT_EQ(corner, glm::vec2(c.cornerX, restY));
        const float at = (c.player.x - corner.x) * WorldScale;  // design pixels
        EXPECT_TRUE(at + 16.f <= 200.f || at - 16.f >= 600.f) << "Jane at " << at;
    }
}

// What the title shows of each shipped level: no figure under a button, the chooser or its
// caption.
TEST(TitleCamera, ShippedLevelsFiguresStandClearOfTheMenu) {
    struct Box {
        float left, top, right, bottom;
    };
    const Box menu[] = {{200, 150, 600, 175},
                        {200, 250, 600, 275},
                        {200, 350, 600, 375},
                        {200, GameTitle::ChooserY - 22.f, 600, GameTitle::ChooserY + 25.f}};
    for (const char* file : {"Level.lvl", "Level2.lvl", "Level3.lvl", "Level4.lvl", "Level5.lvl"}) {
        SCOPED_TRACE(file);
        LevelFile level;
        ASSERT_TRUE(readLevel(std::string(QV_ASSETS_DIR) + "/" + file, level).ok);
        const glm::vec2 corner = titleCamera(level.player);
        std::vector<std::pair<glm::vec2, glm::vec2>> figures = {{level.player, CharacterHalfSize}};
        for (const LevelRecord& r : level.records)
            figures.push_back({r.position, r.typeId == TypeHatman ? CharacterHalfSize : glm::vec2(8.f)});
        for (const auto& [at, half] : figures) {
            const glm::vec2 low = (at - half - corner) * WorldScale, high = (at + half - corner) * WorldScale;
            for (const Box& b : menu)
                EXPECT_FALSE(low.x < b.right && high.x > b.left && low.y < b.bottom && high.y > b.top)
                    << "a figure at " << at.x << ", " << at.y << " under the menu row at " << b.top;
        }
    }
}

using TitleGL = MenuScreensOn<GLFixture>;

TEST_F(TitleGL, PlayStartsTheChosenLevelByKeyOrMouseAndTheEditorKeepsIt) {
    writeLevelAt("Level2.lvl", {300.f, 400.f});
    writeLevelAt("Level3.lvl", {500.f, 600.f});
    const RenderLayer menuLayer = gHandler.layer(3);  // play zooms it
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        game.chosenLevel = LevelFile::Path;
        int firstFreeSlot = 0;
        while (!gHandler.textureSlotFree[firstFreeSlot]) ++firstFreeSlot;
        auto* title = show(new GameTitle);
        game.update();
        if (mouse) {
            click(400, 427);  // the chooser's header unfolds it
            EXPECT_TRUE(title->chooser.open);
            click(400, 415 + 3 * 25 + 12);  // the third entry's row
            EXPECT_FALSE(title->chooser.open);
            game.update();  // the title follows the mouse's choice
            EXPECT_EQ(game.chosenLevel, "Level3.lvl");
            click(400, 162);  // "Play"
        } else {
            press(sf::Keyboard::Right);
            press(sf::Keyboard::Right);
            press(sf::Keyboard::Enter);
        }
        auto* playing = current<GamePlaying>();
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->player->position, glm::vec2(500.f, 600.f));
        EXPECT_EQ(playing->editor.session.filePath, "Level3.lvl");
        // The level list of the assets names it.
        EXPECT_EQ(playing->hud.levelName.getText(), std::string("3 ") + NameDot + " Stepping stones");
        // The preview gave its texture slots back: play's sheets take the first ones, as
        // from a title without it.
        EXPECT_EQ(spriteOf(*playing->player)->texSlot, firstFreeSlot);
        game.update();
        game.state = nullptr;
        delete playing;
        gHandler.layer(3) = menuLayer;
    }
}

TEST_F(TitleGL, TheWheelScrollsTheUnfoldedListOnly) {
    for (int i = 2; i <= 12; ++i) writeLevelAt("Level" + std::to_string(i) + ".lvl", {200.f, 200.f});
    auto* title = show(new GameTitle);
    gHandler.onMouseWheel(400, 500, -3);  // folded: nothing
    EXPECT_EQ(title->chooser.firstShown, 0u);
    click(400, 427);
    gHandler.onMouseWheel(400, 500, -3);
    EXPECT_EQ(title->chooser.firstShown, 3u);
    gHandler.onMouseWheel(400, 500, -30);
    EXPECT_EQ(title->chooser.firstShown, 12u - LevelChooser::VisibleRows);
    click(400, 415 + 25 + 5);  // the first row shown
    EXPECT_EQ(title->chooser.chosenFile(), "Level6.lvl");
}

TEST_F(TitleGL, PlayButtonAndPlayKeysStartTheGame) {
    // A click on "Play" (its row starts at y = 150) first: the playing state zooms layer 3.
    for (const int key : {-1, int(sf::Keyboard::Enter), int(sf::Keyboard::Space), int(sf::Keyboard::P)}) {
        auto* title = show(new GameTitle);
        if (key < 0)
            click(400, 162);
        else
            press(key);
        auto* playing = current<GamePlaying>();
        ASSERT_NE(playing, nullptr) << "key " << key;
        // The playing state hears the same press: P is its pause key, for its first update.
        EXPECT_EQ(playing->toggles.pause, key == sf::Keyboard::P) << "key " << key;
        EXPECT_EQ(timesRetired(title), 1);
        game.update();
        game.state = nullptr;
        delete playing;
    }
}

TEST_F(TitleGL, ButtonsAnswerClicksOnTheirRows) {
    auto* title = show(new GameTitle);
    click(100, 262);  // beside the buttons: nothing
    EXPECT_EQ(game.state, title);
    click(590, 262);  // "Settings", far from its label
    ASSERT_NE(current<GameOptions>(), nullptr);
    game.update();

    show(new GameTitle);
    click(400, 355);  // "Exit", on its label
    EXPECT_FALSE(game.running);
}

TEST_F(TitleGL, AClickCallsTheHookOnceWithTheButtonsId) {
    RecordingHook hook;
    std::unique_ptr<GButton> owned = makeMenuButton(0.25f, -1.f, 0.5f, -1.f, "Go", 1.f, 1.f, 1.f, &hook, 9);
    GButton* button = owned.get();
    button->height = 25.f;
    button->position.y = 100.f;
    gHandler.registerElement(button, 3);
    gHandler.notifyAll(GElement::NotifyLayout);
    click(400, 112);
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(hook.lastId, 9);
    EXPECT_EQ(hook.lastSender, button);
    gHandler.handleMouseButton(400, 112, true, true);  // right press
    EXPECT_EQ(hook.calls, 1);
}

}  // namespace
