#include "app/play/GamePlaying.h"

#include <SFML/Window/Keyboard.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/FixedKeys.h"
#include "app/Game.h"
#include "app/level/LevelStore.h"
#include "app/play/KeyboardInput.h"
#include "app/play/PadInput.h"
#include "render/GHandler.h"
#include "world/EPlayer.h"

GamePlaying* currentPlaying = nullptr;

namespace {

constexpr float SlowMotion = 0.2f;

}  // namespace

GamePlaying::GamePlaying(const std::string& levelPath) {
    // The constructor appends the hook once more than enter() does; removing a hook
    // removes every copy.
    gHandler.addMouseHook(this);
    currentPlaying = this;
    gHandler.layer(WorldLayer).scale = WorldScale;

    // An unloadable image ends the game before anything else of play is built or printed.
    if (!sprites.load("Sprites.sprt")) {
        requestBadImageExit();
        return;
    }

    GForm* background = addOwnedElement(std::make_unique<GForm>(), ScreenLayer::Backdrop, true);
    background->relWidth = background->relHeight = 1.f;
    background->setColour(themeColour[0], themeColour[1], themeColour[2], 1.f);
    background->notify(GElement::NotifyLayout, &gHandler);

    addBorrowedElement(&tileMap, WorldLayer, true);
    {
        // The tile images stay in their texture slot after this manager is gone.
        GSpriteManager tiles;
        if (!tiles.load("Tiles.sprt")) {
            requestBadImageExit();
            return;
        }
        for (const char* name : TileNames) tileMap.tileSprites.push_back(tiles.get(name));
    }
    tileMap.setTile(4, 4, TileFloor);

    player = new EPlayer(this);
    player->sprite.copyScaled(sprites.find("Jane"), 1.f, true);
    player->size = CharacterHalfSize;
    player->setPosition(LevelPlayerStart);
    spawn(player);

    quitRequested = editMode = paused = false;

    pauseOverlay.relWidth = pauseOverlay.relHeight = 1.f;
    pauseOverlay.notify(GElement::NotifyLayout, &gHandler);
    pauseOverlay.setColour(0.f, 0.f, 0.f, 0.f);

    editor.addOverlays();  // the brush preview and the rest, under the pause overlay
    addBorrowedElement(&pauseOverlay, ScreenLayer::Overlay, true);
    hud.notify(GElement::NotifyLayout, &gHandler);
    addBorrowedElement(&hud, ScreenLayer::Overlay, true);

    camera = {0.f, 0.f};
    editor.filePath = levelFileFor(levelPath);
    loadLevel(levelPath);
}

GamePlaying::~GamePlaying() {
    // Here, while the sprites still leave this state's lists (World's own end would not).
    deleteEntities();

    if (currentPlaying == this) currentPlaying = nullptr;
}

void GamePlaying::onKeyPress(int code, KeyModifiers mods) {
    // The end message runs its time out whatever is pressed.
    if (!active || ending != PlayHud::Ending::None) return;
    const KeyAction action = fixedKeyAction(code, mods);
    if (action == KeyAction::Editor) editMode = !editMode;
    // Paused as the next update will have it: two presses within one frame act as two.
    const bool pausedNext = paused != toggles.pause;
    if (code == sf::Keyboard::Escape && pausedNext) quitRequested = true;
    if (code == keySlow) toggles.slow = !toggles.slow;
    if (code == keyPause || (code == sf::Keyboard::Escape && !pausedNext)) toggles.pause = !toggles.pause;
    if (editMode) editor.onKey(action);
}

void GamePlaying::onPadButton(int button) {
    if (!active || ending != PlayHud::Ending::None || !currentGame) return;
    const PadBindings& pad = currentGame->padBindings;
    if (button == pad.slow) toggles.slow = !toggles.slow;
    if (button == pad.pause) toggles.pause = !toggles.pause;
}

void GamePlaying::onPadConnection(bool connected) {
    if (!active || ending != PlayHud::Ending::None) return;
    if (connected) {
        padNotice = PlayHud::PadNotice::Connected;
        padNoticeLeft = PadNoticeTime;
        return;
    }
    // Paused as the next update will have it; a pause already asked for stays asked for.
    if (paused == toggles.pause) toggles.pause = !toggles.pause;
    padNotice = PlayHud::PadNotice::Disconnected;
}

void GamePlaying::update(Game& game) {
    Input input;
    const PlayInput keyboard = heldPlayInput();
    input.play = mergedPlayInput(keyboard, heldPadInput(game.pads.get(), game.padBindings));
    input.play.pause = toggles.pause;
    input.play.slow = toggles.slow;
    toggles = PlayInput();
    // The editor stays keyboard only.
    if (editMode) input.camera = LevelEditor::cameraKeysFor(keyboard, game.modifiers.shift);
    step(game.dt, input);
    if (endNow) game.requestExit(Game::PlayEndedStatus);
}

void GamePlaying::step(float dt, const Input& input) {
    if (ending == PlayHud::Ending::None) {
        if (input.play.slow) timeScale = timeScale == 1.f ? SlowMotion : 1.f;
        if (input.play.pause) {
            paused = !paused;
            pauseOverlay.setColour(0.f, 0.f, 0.f, paused ? 0.5f : 0.f);
        }
    }
    editor.hideOverlays();
    if (editMode) {
        editor.step(dt, input.camera);  // entities stand still, paused or not
    } else if (!paused && ending == PlayHud::Ending::None) {
        updateEntities(dt * timeScale, input.play);
    }

    const glm::vec2 shown = shownCamera();
    gHandler.layer(WorldLayer).view = glm::translate(glm::mat4(1.f), glm::vec3(-shown.x, -shown.y, 0.f));

    flushPendingRemoval();
    if (quitRequested) endPlay();
    // The connected notice runs its time out; the disconnected one stays while paused.
    if (padNotice == PlayHud::PadNotice::Connected && (padNoticeLeft -= dt) <= 0.f)
        padNotice = PlayHud::PadNotice::None;
    if (padNotice == PlayHud::PadNotice::Disconnected && !paused) padNotice = PlayHud::PadNotice::None;
    hud.show(player ? player->health : 0, paused, timeScale != 1.f, ending);
    hud.showPadNotice(ending == PlayHud::Ending::None ? padNotice : PlayHud::PadNotice::None);

    if (SoundOut* out = sound ? sound : gameSound()) {
        PlaySounds::hear(events, player ? player->position : camera, *out);
        playSounds.follow(paused, timeScale != 1.f, ending != PlayHud::Ending::None, *out);
    }
    events.clear();
}

void GamePlaying::endPlay() {
    const auto now = std::chrono::steady_clock::now();
    if (ending == PlayHud::Ending::None) {
        // Only the pause screen's Escape asks while paused, and it means now.
        if (paused || !player) {
            endNow = true;
            return;
        }
        ending = player->health > 0 ? PlayHud::Ending::Won : PlayHud::Ending::Died;
        endAt = now + EndMessageTime;
        pauseOverlay.setColour(0.f, 0.f, 0.f, 0.5f);
        return;
    }
    if (now >= endAt) endNow = true;
}

void GamePlaying::requestBadImageExit() {
    buildFailed = true;
    if (currentGame) currentGame->requestExit(GHandler::BadImageStatus);
}

void GamePlaying::showSprite(GSprite& sprite) {
    addBorrowedElement(&sprite, WorldLayer, true);
}

void GamePlaying::hideSprite(GSprite& sprite) {
    removeElement(&sprite);
}

LevelFileResult GamePlaying::loadLevel(const std::string& path) {
    return loadLevelInto(*this, path);
}

LevelFileResult GamePlaying::saveLevel(const std::string& path) {
    return saveLevelOf(*this, path);
}
