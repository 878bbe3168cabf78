// Entry point: brings the program up in a fixed order, runs the main loop, takes it down.
#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/Game.h"
#include "app/GameEvents.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/WindowIcon.h"
#include "app/level/LevelStore.h"
#include "app/menus/GameTitle.h"
#include "app/menus/MenuScreens.h"
#include "app/play/GamePlaying.h"
#include "app/sound/GameSound.h"
#include "app/sound/MuteSwitch.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "render/RendererBringUp.h"
#include "ui/GText.h"
#include "world/FixedStep.h"

namespace {

constexpr int UsageStatus = 64;    // more than one argument
constexpr int NoLevelStatus = 66;  // the level named is not a readable level

}  // namespace

int main(int argc, char** argv) {
    // Line-buffered even into a pipe or file, so diagnostics survive a killed process.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // A level named on the command line (a level file or a Tiled map) is played at once;
    // one that cannot be played is said before any window opens.
    if (argc > 2) {
        std::cerr << "usage: quelvarde [LEVEL.lvl | MAP.tmx]\n";
        return UsageStatus;
    }
    const char* levelPath = argc == 2 ? argv[1] : nullptr;
    if (levelPath) {
        LevelFile level;
        const LevelFileResult read = readLevel(levelPath, level);
        if (!read.ok) {
            std::cerr << "quelvarde: " << levelPath << ": " << read.error << "\n";
            return NoLevelStatus;
        }
    }

    // SFML aborts when it cannot open the display: find out first, and say so.
    const DisplayCheck display;
    if (display.status() != 0) return display.status();
    sf::ContextSettings settings;
    settings.depthBits = 24;
    settings.stencilBits = 8;
    settings.antialiasingLevel = 4;
    settings.majorVersion = 3;
    settings.minorVersion = 3;
    settings.attributeFlags = sf::ContextSettings::Default;
    auto* window = new sf::RenderWindow(sf::VideoMode(DesignWidth, DesignHeight, 32), "Quelvarde",
                                        sf::Style::Titlebar | sf::Style::Close | sf::Style::Resize, settings);
    checkGLError("During window creation");
    window->setPosition({10, 10});
    setWindowIcon(*window, "Icon64.png");
    // Every key press acts once: a held key must not place, toggle or choose again. The
    // text field goes without repeats too; its entries are short and typed key by key.
    window->setKeyRepeatEnabled(false);
    window->setActive(true);
    window->setVerticalSyncEnabled(true);

    // A context too old or a failed start-up load ends the program at once, with its
    // status and without the shutdown below.
    // Every screen is laid out for the design size and shown scaled to fit the window.
    gHandler.setDesignSize(static_cast<int>(DesignWidth), static_cast<int>(DesignHeight));
    if (const int status = bringUpRenderer(*window)) return status;

    GText fontMetrics(0);  // only reads "Font.txt" into the glyph table
    auto* game = new Game();
    installMenuScreens(*game);
    {
        auto sound = std::make_unique<GameSound>();
        sound->load();
        game->sound = std::move(sound);
    }
    // Heard before any screen, so M works everywhere; its line is drawn over every screen.
    MuteSwitch muteSwitch(*game);
    gHandler.addKeyHook(&muteSwitch);
    GameState* first = nullptr;
    if (levelPath) {
        auto* playing = new GamePlaying(levelPath);
        // Not entered: an image that cannot be loaded ends the game now (status 67).
        if (playing->buildFailed) return game->exitStatus.value_or(GHandler::BadImageStatus);
        first = playing;
    } else {
        first = new GameTitle();
    }
    gHandler.registerElement(&muteSwitch.note, ScreenLayer::Overlay);
    gHandler.notifyAll(GElement::NotifyLayout);
    game->setState(first);
    fontMetrics.loadGlyphs("Font.txt");
    setGLErrorChecks(false);
    window->setVerticalSyncEnabled(true);
    game->dt = 0.f;
    game->pads = std::make_unique<SfmlPadSource>();
    GameEvents events(*game);

    const sf::Time frameStep = sf::microseconds(FixedStepMicroseconds);
    sf::Clock passClock;
    while (game->running) {
        passClock.restart();
        sf::Event event;
        // A screen that asks to end the program (the title's quit keys, play's end, an
        // image that cannot be loaded) ends it here, before anything further is handled
        // or drawn.
        while (window->pollEvent(event)) {
            events.handle(event);
            if (game->exitStatus) return *game->exitStatus;
        }
        game->dt = frameStep.asSeconds();
        game->update();
        if (game->exitStatus) return *game->exitStatus;
        muteSwitch.update();
        gHandler.drawFrame();  // clears the window first
        window->display();
        // Where vertical sync is not honoured (Xvfb, some drivers) the pass would run
        // unpaced: never run faster than one pass per frame step.
        const sf::Time spent = passClock.getElapsedTime();
        if (spent < frameStep) sf::sleep(frameStep - spent);
    }

    // Take the last screen down too, so its elements do not outlive the renderer's lists.
    GameState* last = game->state;
    game->setState(nullptr);
    game->retiredStates.push_back(last);
    game->update();
    gHandler.removeElement(&muteSwitch.note);
    gHandler.removeHook(&muteSwitch);
    delete game;
    gHandler.releaseGL();
    delete window;
    return 0;
}
