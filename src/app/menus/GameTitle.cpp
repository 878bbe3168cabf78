/*
 * Builds the title screen and turns keys, pad and mouse into a choice of level or a change of
 * screen. Play and Settings reach onButton from keys and clicks alike. A choice goes through
 * followChoice, which keeps the preview and the game's chosenLevel in step with the chooser. Both
 * ways into play, the Play button and the restore, give back the preview's texture slots before
 * they build play, and switch screens only when that build has not failed.
 */
#include "app/menus/GameTitle.h"

#include <SFML/Window/Keyboard.hpp>
#include <cmath>
#include <iostream>
#include <memory>

#include "app/Game.h"
#include "app/ScreenLayout.h"
#include "app/menus/MenuButton.h"
#include "app/play/GamePlaying.h"
#include "render/GHandler.h"
#include "ui/GText.h"

namespace {

enum TitleButton { ExitButton = 0, PlayButton = 1, SettingsButton = 2 };

constexpr unsigned PreviewLayer = 1;  // below the menu frame's backdrop layer
constexpr float NameScale = 8.f;
constexpr float NameY = 36.f;
constexpr float ShadowOffset = 4.f;  // window pixels down and right of the name
// A glyph cell is 8 high at scale 1, so the name at scale 8 spans 36 to 100 and its shadow ends at
// 104. The notice, at scale 2, then takes 116 to 132 and stays above "Play" at 150.
constexpr float NoticeY = 116.f;     // between the name's shadow and "Play"

// One line centred across the window; measured on every draw, since the glyph metrics are
// read after the first screen is made.
class CentredLine : public GText {
public:
    CentredLine(const std::string& text, float scale, float y, glm::vec4 tint, float offset = 0.f)
        : GText(0), shift(offset) {
        setText(text);
        textScale = scale;
        colour = tint;
        position.y = y + shift;
        pickMode = 0;
    }
    void draw(GHandler& handler) override {
        layoutText(handler, false);
        // Needs the width that layoutText has just measured. The shift is added after rounding, so
        // name and shadow stay exactly ShadowOffset apart: in a window 800 wide, a line of 201
        // starts at 300 and its shadow at 304.
        position.x = std::round((handler.width - width) / 2.f) + shift;
        GText::draw(handler);
    }

private:
    float shift;
};

// Runs while the chooser is being constructed, so the reasons for left-out levels are printed once
// for each title made.
LevelListing listedLevels() {
    LevelListing listing = listLevels(".");
    for (const std::string& line : listing.leftOut) std::cerr << line << "\n";
    return listing;
}

}  // namespace

GameTitle::GameTitle() : chooser(listedLevels(), currentGame ? currentGame->chosenLevel : LevelFile::Path) {
    addMenuButton(*this, "Play", PlayButton, 150.f);
    addMenuButton(*this, "Settings", SettingsButton, 250.f);
    addMenuButton(*this, "Exit", ExitButton, 350.f);

    const glm::vec4 light(themeColour[0], themeColour[1], themeColour[2], 1.f);
    addOwnedElement(std::make_unique<CentredLine>("Quelvarde", NameScale, NameY,
                                                  glm::vec4(0.f, 0.f, 0.f, 0.8f), ShadowOffset),
                    ScreenLayer::Content, true);
    addOwnedElement(std::make_unique<CentredLine>("Quelvarde", NameScale, NameY, light), ScreenLayer::Content,
                    true);
    auto caption = std::make_unique<GText>(0);
    if (currentGame && !currentGame->titleNotice.empty()) {
        addOwnedElement(std::make_unique<CentredLine>(currentGame->titleNotice, 2.f, NoticeY,
                                                      glm::vec4(1.f, 0.9f, 0.3f, 1.f)),
                        ScreenLayer::Content, true);
        currentGame->titleNotice.clear();  // said once
    }
    caption->setText("Level (Left / Right)");
    caption->textScale = 2.f;
    caption->colour = light * glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
    caption->position = {200.f, ChooserY - 22.f, 0.f};
    caption->pickMode = 0;
    addOwnedElement(std::move(caption), ScreenLayer::Content, true);

    chooser.height = 25.f;
    chooser.position.y = ChooserY;
    // The chooser and the preview are members of the title, so the layer lists only borrow them
    // and must not delete them.
    addBorrowedElement(&chooser, ScreenLayer::Content, true);
    addBorrowedElement(&preview, PreviewLayer, true);
    recoveryNotice.place(gHandler.width, gHandler.height);
    recoveryNotice.addTo(*this, ScreenLayer::Overlay);
    // Comes last, once the chooser has its choice: it loads the first preview and sets `followed`,
    // so the first update does not read the same level again.
    followChoice();
}

GameTitle::~GameTitle() {
    // Members are destroyed before the base class, so the notice's elements leave the layer lists
    // while both still exist.
    recoveryNotice.removeFrom(*this);
}

void GameTitle::followChoice() {
    followed = chooser.selectedIndex;
    // A level that cannot be read leaves the backdrop alone in the preview, but still becomes the
    // game's choice below.
    preview.show(chooser.chosenFile());
    if (currentGame) currentGame->chosenLevel = chooser.chosenFile();
}

void GameTitle::update(Game& game) {
    if (active && restoreAsked) {
        restoreAsked = false;
        restoreRecovery();
        if (!active) return;
    }
    recoveryNotice.place(gHandler.width, gHandler.height);
    // Comparing with the index last followed keeps the level file from being read again on every
    // update.
    if (active && chooser.selectedIndex != followed) followChoice();
    MenuScreen::update(game);
    sounds.update(*this);
}

void GameTitle::onKey(int code) {
    // The highlight has first claim on the key. With no button highlighted, highlightKey turns
    // Return and Space down and they go on to mean Play below; with one, they press that button
    // instead.
    if (!active || highlightKey(code)) return;
    if (code == sf::Keyboard::Enter || code == sf::Keyboard::Space || code == sf::Keyboard::P)
        onButton(PlayButton, nullptr);
    if (code == sf::Keyboard::O || code == sf::Keyboard::S) onButton(SettingsButton, nullptr);
    // Straight out, without the entry point's shutdown.
    if (code == sf::Keyboard::Escape || code == sf::Keyboard::E) currentGame->requestExit(Game::QuitStatus);
    if (!active) return;
    if (code == sf::Keyboard::Left || code == sf::Keyboard::Right) {
        chooser.step(code == sf::Keyboard::Left ? -1 : 1);
        followChoice();
    }
    if (code == sf::Keyboard::R && recoveryNotice.current()) restoreAsked = true;
    if (code == sf::Keyboard::X && recoveryNotice.current()) {
        MenuSounds::pressed();
        recoveryNotice.discardCurrent();
    }
}

void GameTitle::restoreRecovery() {
    const std::string level = recoveryNotice.current()->levelPath;
    for (std::size_t i = 0; i < chooser.files.size(); ++i)
        if (chooser.files[i] == level) chooser.choose(i);
    // Set from the recovery file's own path, because a level the chooser does not list leaves its
    // selection, and so chosenFile, where it was.
    if (currentGame) currentGame->chosenLevel = level;
    MenuSounds::pressed();
    preview.release();
    auto* playing = new GamePlaying(level);
    if (playing->buildFailed) return;  // the game ends now (status 67)
    // Asked of the new screen before the switch, so play is already set to restore when it becomes
    // current.
    playing->editRestoringRecovery();
    switchMenuScreen(*this, playing);
}

void GameTitle::onPadDirection(int dx, int dy) {
    if (active && dx != 0) {
        // Stepping is for sideways moves only; the base class then gets the same direction and
        // uses just its vertical part for the highlight.
        chooser.step(dx);
        followChoice();
    }
    MenuScreen::onPadDirection(dx, dy);
}

void GameTitle::onMouseWheel(int, int, int delta) {
    if (active && chooser.open) chooser.scrollBy(-delta);
}

void GameTitle::onButton(int id, GButton*) {
    if (!active) return;
    if (id == PlayButton || id == SettingsButton || id == ExitButton) MenuSounds::pressed();
    switch (id) {
        case PlayButton: {
            // Play takes the preview's texture slots, as it would from a title without one.
            preview.release();
            auto* playing = new GamePlaying(chooser.chosenFile());
            // Not entered: the game ends now, as main sees the request (status 67).
            if (playing->buildFailed) return;
            switchMenuScreen(*this, playing);
            break;
        }
        case SettingsButton:
            if (currentGame->menus.options) switchMenuScreen(*this, currentGame->menus.options(-1, {}));
            break;
        case ExitButton:
            currentGame->running = false;
            break;
        default:
            break;
    }
}
