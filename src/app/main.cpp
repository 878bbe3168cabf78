// Entry point: brings the program up in a fixed order, runs the main loop, takes it down.
#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/Game.h"
#include "app/GameEvents.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/WindowMode.h"
#include "app/editor/LevelName.h"
#include "app/level/LevelStore.h"
#include "app/level/Replay.h"
#include "app/menus/GameTitle.h"
#include "app/menus/MenuScreens.h"
#include "app/play/GamePlaying.h"
#include "app/sound/GameSound.h"
#include "app/sound/MuteSwitch.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "render/RendererBringUp.h"
#include "support/platform/FailureReport.h"
#include "support/platform/Files.h"
#include "ui/GText.h"
#include "world/FixedStep.h"

namespace {

constexpr int UsageStatus = 64;    // arguments that are neither a level nor a tape option
constexpr int NoInputStatus = 66;  // the level or replay named cannot be played

// What the command line asks for: a level played at once (or the title when none), a run
// recorded or played back on it, and whether play goes on after its endings.
struct CommandLine {
    const char* levelPath = nullptr;
    bool playOn = false;
    PlayTape::Mode tape = PlayTape::Mode::Off;
    const char* tapePath = nullptr;
};

// A level named on the command line that does not exist, by a name the editor's save as
// takes ("Castle.lvl": letters, digits, spaces, - and _), so it can only be a file of the
// working directory: the editor opens on a new level to be saved there. Anything at the
// name, even a dangling link, is read as a level as before.
bool isNewLevelName(const std::string& path) {
    if (LevelName::from(path).file != path) return false;
    std::error_code error;
    const auto found = std::filesystem::symlink_status(platform::toPath(path), error);
    return found.type() == std::filesystem::file_type::not_found;
}

// False for a command line of no known shape. "--play-on" may come first, before any of
// the others.
bool parseCommandLine(int argc, char** argv, CommandLine& line) {
    if (argc > 1 && std::string(argv[1]) == "--play-on") {
        line.playOn = true;
        --argc;
        ++argv;
    }
    if (argc == 1) return true;
    const std::string first = argv[1];
    if (first == "--record" || first == "--replay") {
        if (argc != 3 && argc != 4) return false;
        line.tape = first == "--record" ? PlayTape::Mode::Record : PlayTape::Mode::Replay;
        line.tapePath = argv[2];
        line.levelPath = argc == 4 ? argv[3] : LevelFile::Path;
        return true;
    }
    if (argc != 2) return false;
    line.levelPath = argv[1];
    return true;
}

// The whole run: start-up, the main loop and shutdown. Its value is the exit status.
int run(int argc, char** argv) {
    // A level named on the command line (a level file or a Tiled map) is played at once, as
    // is the level of a run recorded or played back; one that cannot be played, or a
    // replay that cannot be played on it, is said before any window opens.
    CommandLine line;
    if (!parseCommandLine(argc, argv, line)) {
        std::cerr << "usage: quelvarde [--play-on] [LEVEL.lvl | MAP.tmx]\n"
                     "       quelvarde [--play-on] --record FILE [LEVEL.lvl | MAP.tmx]\n"
                     "       quelvarde [--play-on] --replay FILE [LEVEL.lvl | MAP.tmx]\n";
        return UsageStatus;
    }
    const char* levelPath = line.levelPath;
    Replay replay;
    std::uint64_t recordedLevel = 0;
    const bool newLevel = line.tape == PlayTape::Mode::Off && levelPath && isNewLevelName(levelPath);
    if (levelPath && !newLevel) {
        LevelFile level;
        const LevelFileResult read = readLevel(levelPath, level);
        if (!read.ok) {
            std::cerr << "quelvarde: " << levelPath << ": " << read.error << "\n";
            return NoInputStatus;
        }
        std::string error;
        if (line.tape == PlayTape::Mode::Replay &&
            !readReplayFor(line.tapePath, level, levelPath, replay, error)) {
            std::cerr << "quelvarde: " << error << "\n";
            return NoInputStatus;
        }
        recordedLevel = levelHash(level);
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
    auto* window = new sf::RenderWindow();
    WindowMode windowMode(*window, settings);
    windowMode.open(sf::VideoMode(DesignWidth, DesignHeight, 32));
    checkGLError("During window creation");

    // A context too old or a failed start-up load ends the program at once, with its
    // status and without the shutdown below.
    // Every screen is laid out for the design size and shown scaled to fit the window.
    gHandler.setDesignSize(static_cast<int>(DesignWidth), static_cast<int>(DesignHeight));
    if (const int status = bringUpRenderer(*window)) return status;

    GText fontMetrics(0);  // only reads "Font.txt" into the glyph table
    auto* game = new Game();
    installMenuScreens(*game);
    // A recorded or replayed run is one try at one level, ended as always.
    game->playOn = line.playOn && line.tape == PlayTape::Mode::Off;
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
        if (line.tape == PlayTape::Mode::Record) playing->tape.startRecording(line.tapePath, recordedLevel);
        if (line.tape == PlayTape::Mode::Replay) playing->tape.startReplay(std::move(replay));
        if (newLevel) playing->editNewLevel();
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

    // Every ending passes here first: the screen keeps what must not be lost.
    const auto endingWith = [game](int status) {
        if (game->state) game->state->beforeEnding();
        return status;
    };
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
            if (game->exitStatus) return endingWith(*game->exitStatus);
        }
        if (game->fullScreenAsked) {
            game->fullScreenAsked = false;
            windowMode.toggle();
            gHandler.contextReplaced();
            const sf::Vector2u size = window->getSize();
            gHandler.resize(static_cast<int>(size.x), static_cast<int>(size.y));
        }
        game->dt = frameStep.asSeconds();
        game->update();
        if (game->exitStatus) return endingWith(*game->exitStatus);
        muteSwitch.update();
        gHandler.drawFrame();  // clears the window first
        window->display();
        // Where vertical sync is not honoured (Xvfb, some drivers) the pass would run
        // unpaced: never run faster than one pass per frame step.
        const sf::Time spent = passClock.getElapsedTime();
        if (spent < frameStep) sf::sleep(frameStep - spent);
    }

    endingWith(0);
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

}  // namespace

int main(int argc, char** argv) {
    // Line-buffered even into a pipe or file, so diagnostics survive a killed process.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FailureReport report;
    return report.finish(run(argc, argv));
}
