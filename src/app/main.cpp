// Entry point: brings the program up in a fixed order, runs the main loop, takes it down.
#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/WindowIcon.h"
#include "app/menus/GameTitle.h"
#include "app/menus/MenuScreens.h"
#include "app/sound/GameSound.h"
#include "app/sound/MuteSwitch.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "ui/GText.h"
#include "world/FixedStep.h"

namespace {

void handleEvent(const sf::Event& event, Game& game, sf::Window& window) {
    switch (event.type) {
        case sf::Event::Closed:
            game.running = false;
            break;
        case sf::Event::Resized:
            gHandler.resize(static_cast<int>(event.size.width), static_cast<int>(event.size.height));
            break;
        case sf::Event::LostFocus:
        case sf::Event::GainedFocus:
            window.setMouseCursorVisible(true);
            break;
        case sf::Event::KeyPressed:
            gHandler.handleKeyPressed(event.key.code, true);
            break;
        case sf::Event::MouseWheelMoved:
            gHandler.onMouseWheel(event.mouseWheel.x, event.mouseWheel.y, event.mouseWheel.delta);
            break;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            gHandler.handleMouseButton(event.mouseButton.x, event.mouseButton.y,
                                       event.mouseButton.button != sf::Mouse::Left,
                                       event.type == sf::Event::MouseButtonPressed);
            break;
        case sf::Event::MouseMoved:
            gHandler.updateMousePosition();
            break;
        default:
            break;
    }
}

}  // namespace

int main() {
    // Line-buffered even into a pipe or file, so diagnostics survive a killed process.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    sf::ContextSettings settings;
    settings.depthBits = 24;
    settings.stencilBits = 8;
    settings.antialiasingLevel = 4;
    settings.majorVersion = 3;
    settings.minorVersion = 3;
    settings.attributeFlags = sf::ContextSettings::Default;
    auto* window = new sf::RenderWindow(sf::VideoMode(DesignWidth, DesignHeight, 32), "Quelvarde",
                                        sf::Style::Titlebar | sf::Style::Close, settings);
    checkGLError("During window creation");
    window->setPosition({10, 10});
    setWindowIcon(*window, "Icon64.png");
    // Every key press acts once: a held key must not place, toggle or choose again. The
    // text field goes without repeats too; its entries are short and typed key by key.
    window->setKeyRepeatEnabled(false);
    window->setActive(true);
    window->setVerticalSyncEnabled(true);

    checkGLError("Before glewInit");
    glewExperimental = GL_TRUE;
    glewInit();
    checkGLError("During glewInit");
    gHandler.window = window;

    const sf::ContextSettings got = window->getSettings();
    std::cout << "depth bits:" << got.depthBits << '\n'
              << "stencil bits:" << got.stencilBits << '\n'
              << "antialiasing level:" << got.antialiasingLevel << '\n'
              << "version:" << got.majorVersion << '.' << got.minorVersion << '\n';

    // A failed start-up load ends the program at once, with the loader's status and
    // without the shutdown below.
    int failureStatus = 0;
    const GLuint mainProgram = gHandler.loadProgram("Vert.shader", "Frag.shader", &failureStatus);
    if (failureStatus != 0) return failureStatus;
    const GLuint postProgram = gHandler.loadProgram("Vert.shader", "Post.shader", &failureStatus);
    if (failureStatus != 0) return failureStatus;
    gHandler.mainProgram = mainProgram;
    gHandler.postProgram = postProgram;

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
    GameState* title = new GameTitle();

    gHandler.init();
    if (!gHandler.loadTextureSlot(0, "Font.png", 8, 8)) {
        delete title;  // not yet any screen's: nothing else would reach it
        return GHandler::BadImageStatus;
    }
    gHandler.reserveTextureSlot(0);
    gHandler.reserveTextureSlot(1);  // reserved: sprite sheets take slots from 2 up
    gHandler.resize(DesignWidth, DesignHeight);
    gHandler.registerElement(&muteSwitch.note, 4);
    gHandler.notifyAll(GElement::NotifyLayout);
    game->setState(title);
    fontMetrics.loadGlyphs("Font.txt");
    setGLErrorChecks(false);
    window->setVerticalSyncEnabled(true);
    game->dt = 0.f;

    const sf::Time frameStep = sf::microseconds(FixedStepMicroseconds);
    sf::Clock passClock;
    while (game->running) {
        passClock.restart();
        sf::Event event;
        // A screen that asks to end the program (the title's quit keys, play's end, an
        // image that cannot be loaded) ends it here, before anything further is handled
        // or drawn.
        while (window->pollEvent(event)) {
            handleEvent(event, *game, *window);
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
