#include "app/play/GamePlaying.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "app/FixedKeys.h"
#include "app/Game.h"
#include "app/level/LevelListing.h"
#include "app/level/LevelStore.h"
#include "app/play/KeyboardInput.h"
#include "app/play/PadInput.h"
#include "app/play/RunTime.h"
#include "render/GHandler.h"
#include "ui/KeyboardState.h"
#include "world/CameraFollow.h"
#include "world/EPlayer.h"
#include "world/PlaySwitches.h"

GamePlaying* currentPlaying = nullptr;

namespace {

static_assert(WorldView.x * WorldScale == DesignWidth && WorldView.y * WorldScale == DesignHeight,
              "the world view is the design screen at the world's scale");
constexpr std::size_t LevelNameChars = 40;  // what fits the window at the name's text scale

}  // namespace

GamePlaying::GamePlaying(const std::string& levelPath)
    : playOn(currentGame && currentGame->playOn), playedLevel(levelPath) {
    currentPlaying = this;
    looks = &spriteLooks;
    gHandler.layer(WorldLayer).scale = WorldScale;

    // An unloadable image ends the game before anything else of play is built or printed.
    if (!sprites.load("Sprites.sprt")) {
        requestBadImageExit();
        return;
    }
    textureSlots = sprites.textureSlots();

    backdrop.flat = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    backdrop.ground = &tileMap;
    addBorrowedElement(&backdrop, ScreenLayer::Backdrop, true);

    addBorrowedElement(&tileView, WorldLayer, true);
    {
        // The tile images stay in their texture slot after this manager is gone.
        GSpriteManager tiles;
        if (!tiles.load("Tiles.sprt")) {
            requestBadImageExit();
            return;
        }
        for (const int slot : tiles.textureSlots()) textureSlots.push_back(slot);
        for (const char* name : TileNames) tileView.tileSprites.push_back(tiles.get(name));
        tileView.variantSprite.copyFrom(tiles.get(RaisedCheckpointName));
    }
    startLevelWorld(*this);

    quitRequested = editMode = paused = false;

    pauseOverlay.relWidth = pauseOverlay.relHeight = 1.f;
    pauseOverlay.notify(GElement::NotifyLayout, &gHandler);
    pauseOverlay.setColour(0.f, 0.f, 0.f, 0.f);

    editor.addOverlays();  // the brush preview and the rest, under the pause overlay
    addBorrowedElement(&pauseOverlay, ScreenLayer::Overlay, true);
    {
        const LevelListing listing = listLevels(".");
        hud.levelName.setText(levelStartTitle(listing, levelPath, LevelNameChars));
        playSounds.tune = playTuneOf(levelMusic(listing, levelPath));
    }
    hud.notify(GElement::NotifyLayout, &gHandler);
    addBorrowedElement(&hud, ScreenLayer::Overlay, true);

    camera = {0.f, 0.f};
    editor.session.filePath = levelFileFor(levelPath);
    loadLevel(levelPath);
    levelInto(*this, attemptStart);
    // So that a start paused shows the level as play will.
    restCameraOnPlayer();
}

GamePlaying::~GamePlaying() {
    // Here, while the looks can still leave this state's lists (World's own end comes
    // after the members are gone).
    deleteEntities();
    looks = nullptr;
    // Play may come again and again in one run (play going on, the title between): the
    // renderer's slots are few.
    for (const int slot : textureSlots) gHandler.freeTextureSlot(slot);

    if (currentPlaying == this) currentPlaying = nullptr;
}

void GamePlaying::onKeyPress(int code, KeyModifiers mods) {
    if (!active) return;
    // In order: the clicks before it first.
    handleHeard();
    handleKey(code, mods);
}

void GamePlaying::onMouseButton(bool pressed, bool right) {
    if (!active) return;
    const sf::Vector2i at = gHandler.getMousePosition();  // the event's, set before the hooks hear it
    heard.button(pressed, right, {at.x, at.y}, currentGame ? currentGame->modifiers : KeyModifiers());
}

void GamePlaying::onMouseWheel(int x, int y, int delta) {
    if (active) heard.wheel({x, y}, delta);
}

void GamePlaying::onPadButton(int button) {
    if (!active) return;
    handleHeard();
    handlePadButton(button);
}

void GamePlaying::handle(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Key:
            handleKey(event.code, event.mods);
            break;
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
            // Releases reach the editor in every mode: a tool that had the press hears its end.
            if (editMode || event.kind == InputEvent::Kind::ButtonUp) {
                const bool dialog = editor.dialogOpen();
                editor.onButton(event.kind == InputEvent::Kind::ButtonDown, event.right, event.at,
                                event.mods);
                if (dialog && !editor.dialogOpen()) pressAgainToAct();  // a click closed it
            }
            break;
        case InputEvent::Kind::Wheel:
            if (editMode && !editor.watching() && !tape.replaying() && ending == PlayHud::Ending::None)
                editor.zoomBy(event.code, glm::vec2(event.at));
            break;
        case InputEvent::Kind::PadButton:
            handlePadButton(event.code);
            break;
    }
}

void GamePlaying::handleKey(int code, KeyModifiers mods) {
    // The end message runs its time out whatever is pressed.
    if (ending != PlayHud::Ending::None) return;
    if (tape.replaying()) {
        onReplayKey(code);
        return;
    }
    // A route watched in the editor takes the first key to stop it, D and pause included.
    if (editMode && editor.watching()) {
        editor.stopWatching();
        return;
    }
    // The editor's dialogs take every key, Escape and D included.
    if (editMode && editor.dialogOpen()) {
        editor.onDialogKey(code, mods);
        if (!editor.dialogOpen()) pressAgainToAct();
        return;
    }
    // Escape first drops the editor's waiting paste or its selection.
    if (editMode && code == sf::Keyboard::Escape && editor.cancelRegion()) return;
    const KeyAction action = fixedKeyAction(code, mods);
    // A test play ends at once on Escape or the editor key, pause or not.
    if (editor.testPlay.active() && (code == sf::Keyboard::Escape || action == KeyAction::Editor)) {
        endTestPlay(TestPlay::End::Stopped);
        return;
    }
    if (editMode && action == KeyAction::TestPlay) {
        startTestPlay();
        return;
    }
    // The chord that brings a dialog up is the dialog's alone: Ctrl+O must not also slow
    // play down through the slow binding on O.
    if (editMode && (action == KeyAction::Open || action == KeyAction::SaveAs)) {
        editor.onKey(action);
        return;
    }
    if (action == KeyAction::Editor && !tape.recording()) {
        editMode = !editMode;
        pressAgainToAct();
        if (editMode) {
            editor.offerRecovery();
        } else {
            editor.keepUnsavedWork();  // play may end the process before the editor is back
            editor.zoomToPlayScale();
            levelInto(*this, attemptStart);  // a try starts again from the level as edited
        }
    }
    // Paused as the next update will have it: two presses within one frame act as two.
    const bool pausedNext = paused != toggles.pause;
    if (code == sf::Keyboard::Escape && pausedNext) quitRequested = true;
    if (code == keySlow) toggles.slow = !toggles.slow;
    if (code == keyPause || (code == sf::Keyboard::Escape && !pausedNext)) toggles.pause = !toggles.pause;
    if (editMode && action == KeyAction::Backdrop) editorBackdrop = !editorBackdrop;
    if (editMode) editor.onKey(action);
}

void GamePlaying::pressAgainToAct() {
    if (currentGame) currentGame->keyboard.pressAgainToAct();
}

void GamePlaying::editRestoringRecovery() {
    editMode = true;
    editor.restoreRecovery();
}

void GamePlaying::editNewLevel() {
    placeLevel(*this, newLevel());
    restCameraOnPlayer();
    editMode = true;
    editor.status.showMessage(levelLabel(editor.session.filePath, LevelNameChars) +
                                  " is a new level: " + keyFor(KeyAction::Save) + " saves it",
                              -1.f);  // until the next message
    editor.offerRecovery();
}

void GamePlaying::beforeEnding() {
    if (editMode) editor.keepUnsavedWork();
}

void GamePlaying::handlePadButton(int button) {
    if (ending != PlayHud::Ending::None || !currentGame) return;
    const PadBindings& pad = currentGame->padBindings;
    if (tape.replaying()) {
        if (button == pad.slow) onReplayKey(keySlow);
        if (button == pad.pause) onReplayKey(keyPause);
        return;
    }
    if (button == pad.slow) toggles.slow = !toggles.slow;
    if (button == pad.pause) toggles.pause = !toggles.pause;
}

void GamePlaying::onReplayKey(int code) {
    if (code == keySlow) tape.watchSlow = !tape.watchSlow;
    if (code == sf::Keyboard::Escape && (paused || tape.watchPaused)) {
        endNow = true;  // quits, as the pause screen's Escape does
        return;
    }
    if (code == keyPause || code == sf::Keyboard::Escape) {
        tape.watchPaused = !tape.watchPaused;
        pauseOverlay.setColour(0.f, 0.f, 0.f, paused || tape.watchPaused ? 0.5f : 0.f);
    }
}

void GamePlaying::onPadConnection(bool connected) {
    if (!active || ending != PlayHud::Ending::None) return;
    if (connected) {
        padNotice = PlayHud::PadNotice::Connected;
        padNoticeLeft = PadNoticeTime;
        return;
    }
    // Paused as the next update will have it; a pause already asked for stays asked for.
    if (tape.replaying()) {
        if (!tape.watchPaused) onReplayKey(keyPause);
    } else if (paused == toggles.pause) {
        toggles.pause = !toggles.pause;
    }
    padNotice = PlayHud::PadNotice::Disconnected;
}

void GamePlaying::update(Game& game) {
    handleHeard();  // before the replay's record is taken: the viewer's keys hold it
    Input input;
    if (tape.replaying()) {
        takeReplayInput(input);
    } else {
        const PlayInput keyboard = playInputFrom(game.keyboard);
        input.play = mergedPlayInput(keyboard, heldPadInput(game.pads.get(), game.padBindings));
        input.play.pause = toggles.pause;
        input.play.slow = toggles.slow;
        toggles = PlayInput();
        if (editMode) {
            // The editor stays keyboard only.
            input.editor.camera = {keyboard.up, keyboard.down, keyboard.left, keyboard.right,
                                   game.modifiers.shift};
            input.editor.mods = game.modifiers;
        }
        // What the world is about to step on; an update after the end steps on nothing.
        if (ending == PlayHud::Ending::None) tape.add(input.play);
    }
    step(game.dt, input);
    if (ending != PlayHud::Ending::None || endNow) finishTape();
    if (!endNow) return;
    if (playOn && !tape.recording() && !tape.replaying())
        goOn(game);
    else
        game.requestExit(Game::PlayEndedStatus);
}

void GamePlaying::goOn(Game& game) {
    if (ending == PlayHud::Ending::Died || ending == PlayHud::Ending::Spiked) {
        startAgain();
        return;
    }
    // Whatever comes next, the editor's unsaved work is in its recovery file first.
    beforeEnding();
    // The layer play draws its world in is every screen's content layer: the title's is
    // neither scaled nor moved (a next play sets its own again).
    gHandler.layer(WorldLayer).scale = 1.f;
    gHandler.layer(WorldLayer).view = glm::mat4(1.f);
    const LevelListing listing = listLevels(".");
    if (ending == PlayHud::Ending::None) {  // the pause screen's quit
        const std::string listed = listedFile(listing, playedLevel);
        if (!listed.empty()) game.chosenLevel = listed;
        leaveFor(game, game.menus.title ? game.menus.title() : nullptr);
        return;
    }
    const LevelAfter after = levelAfter(listing, playedLevel);
    if (after.kind == LevelAfter::Kind::Next) {
        game.chosenLevel = after.file;  // the chooser follows the player
        auto* next = new GamePlaying(after.file);
        // Not entered: the game ends now, as main sees the request (status 67), with this
        // screen current until then; the failed one is deleted as any retired screen is.
        if (next->buildFailed) {
            currentPlaying = this;
            game.retiredStates.push_back(next);
            return;
        }
        // The end paused the music; the next level may play the same tune, which goes on.
        if (SoundOut* out = sound ? sound : gameSound()) out->pauseMusic(false);
        leaveFor(game, next);
        return;
    }
    if (after.kind == LevelAfter::Kind::Last) {
        game.titleNotice = "Every level is complete!";
        game.chosenLevel = listing.files.front();
    }
    leaveFor(game, game.menus.title ? game.menus.title() : nullptr);
}

void GamePlaying::leaveFor(Game& game, GameState* next) {
    if (!next) {
        game.requestExit(Game::PlayEndedStatus);
        return;
    }
    game.setState(next);
    game.retiredStates.push_back(this);
}

void GamePlaying::startAgain() {
    // Putting the level back starts it with every flag down; this is no new start.
    const std::optional<glm::ivec2> checkpoint = lastCheckpoint;
    const std::vector<glm::ivec2> raised = raisedCheckpoints;
    placeLevel(*this, attemptStart);
    flushPendingRemoval();  // the old Hatmen and clouds must not act once more
    lastCheckpoint = checkpoint;
    raisedCheckpoints = raised;
    if (player) player->restartAt(checkpoint ? checkpointStanding(*checkpoint) : attemptStart.player);
    restCameraOnPlayer();
    ending = PlayHud::Ending::None;
    endNow = quitRequested = false;
    hud.keepEndingClearOf({});
    pauseOverlay.setColour(0.f, 0.f, 0.f, paused || tape.watchPaused ? 0.5f : 0.f);
    hud.show(player ? player->health : 0, paused, timeScale != 1.f, ending);
}

void GamePlaying::takeReplayInput(Input& input) {
    tapeHolds = true;
    if (ending != PlayHud::Ending::None || endNow) return;
    switch (tape.next(input.play)) {
        case PlayTape::Next::Step:
            tapeHolds = false;
            break;
        case PlayTape::Next::Hold:
            break;
        case PlayTape::Next::RunOut:
            endNow = true;
            break;
    }
}

void GamePlaying::finishTape() {
    ReplayEnd end;
    // Spikes are a death like any other to a replay.
    end.kind = ending == PlayHud::Ending::Won    ? ReplayEnd::Kind::Won
               : ending == PlayHud::Ending::None ? ReplayEnd::Kind::Quit
                                                 : ReplayEnd::Kind::Died;
    end.steps = tape.steps();
    end.health = player ? player->health : 0;
    const bool saved = tape.finish(end);
    if (!saved) {
        if (SoundOut* out = sound ? sound : gameSound()) out->cue(Cue::SaveFailed);
    }
}

void GamePlaying::handleHeard() {
    heard.takeInto(handling);
    for (const InputEvent& event : handling) handle(event);
}

void GamePlaying::step(float dt, const Input& given) {
    // What was heard since the last update; its toggles join the record's (update has taken
    // them already, and nothing is left).
    handleHeard();
    Input input = given;
    input.play.pause = input.play.pause != toggles.pause;
    input.play.slow = input.play.slow != toggles.slow;
    toggles = PlayInput();
    if (ending == PlayHud::Ending::None) {
        const bool pausedBefore = paused;
        flipPlaySwitches(input.play, paused, timeScale);
        if (paused != pausedBefore)
            pauseOverlay.setColour(0.f, 0.f, 0.f, paused || tape.watchPaused ? 0.5f : 0.f);
    }
    editor.hideOverlays();
    if (editMode) {
        editor.step(dt, input.editor);  // entities stand still, paused or not
    } else if (!paused && !tapeHolds && ending == PlayHud::Ending::None) {
        updateEntities(dt * timeScale, input.play);
        if (editor.testPlay.active())
            editor.testPlay.played(dt * timeScale);
        else
            runSeconds += static_cast<double>(dt * timeScale);
    }

    endUpdate();
    if (const auto testEnd = editor.testPlay.ended(*this)) endTestPlay(*testEnd);
    tileView.showVariant(raisedCheckpoints, TileCheckpoint);  // the flags Jane raised
    gHandler.layer(WorldLayer).scale = editMode ? editor.view().scale : WorldScale;
    const glm::vec2 shown = shownCamera();
    gHandler.layer(WorldLayer).view = glm::translate(glm::mat4(1.f), glm::vec3(-shown.x, -shown.y, 0.f));
    backdrop.camera = shown;
    backdrop.worldScale = gHandler.layer(WorldLayer).scale;
    backdrop.shown = !editMode || editorBackdrop;
    if (quitRequested) endPlay();
    // The connected notice runs its time out; the disconnected one stays while paused.
    if (padNotice == PlayHud::PadNotice::Connected && (padNoticeLeft -= dt) <= 0.f)
        padNotice = PlayHud::PadNotice::None;
    const bool shownPaused = paused || tape.watchPaused;
    if (padNotice == PlayHud::PadNotice::Disconnected && !shownPaused) padNotice = PlayHud::PadNotice::None;
    const bool shownSlow = timeScale != 1.f || tape.watchSlow;
    hud.show(player ? player->health : 0, shownPaused, shownSlow, ending);
    hud.showPadNotice(ending == PlayHud::Ending::None ? padNotice : PlayHud::PadNotice::None);
    hud.showReplayMarker(tape.replaying());
    const bool playing = !editMode && !paused && ending == PlayHud::Ending::None;
    if (playing && levelNameLeft > 0.f) levelNameLeft -= dt;
    hud.showLevelName(playing && levelNameLeft > 0.f);

    if (SoundOut* out = sound ? sound : gameSound()) {
        PlaySounds::hear(events, player ? player->position : camera, *out);
        playSounds.follow(shownPaused, shownSlow, ending != PlayHud::Ending::None, *out);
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
        if (player->health > 0)
            ending = PlayHud::Ending::Won;
        else
            ending = player->killedBySpikes ? PlayHud::Ending::Spiked : PlayHud::Ending::Died;
        hud.setRunTime(runTimeText(runSeconds));
        if (playOn) hud.setRetryHint(lastCheckpoint ? "Back to the checkpoint" : "Back to the start");
        endAt = now + EndMessageTime;
        pauseOverlay.setColour(0.f, 0.f, 0.f, 0.5f);
        hud.keepEndingClearOf(endingFigures());
        return;
    }
    if (now >= endAt) endNow = true;
}

std::vector<ScreenBox> GamePlaying::endingFigures() const {
    // Design pixels: the world under the camera at play's scale.
    const glm::vec2 corner = shownCamera();
    const auto onScreen = [&](glm::vec2 low, glm::vec2 high) {
        return ScreenBox{(low - corner) * WorldScale, (high - corner) * WorldScale};
    };
    std::vector<ScreenBox> boxes;
    if (player) boxes.push_back(onScreen(player->position - player->size, player->position + player->size));
    // The flag: every "Win" cell in view.
    const int left = cellOf(corner.x), top = cellOf(corner.y);
    const int right = cellOf(corner.x + WorldView.x), bottom = cellOf(corner.y + WorldView.y);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (tileMap.getTile(x, y) == TileWin) {
                const glm::vec2 cell(static_cast<float>(x) * TileSize, static_cast<float>(y) * TileSize);
                boxes.push_back(onScreen(cell, cell + glm::vec2(TileSize)));
            }
    return boxes;
}

void GamePlaying::requestBadImageExit() {
    buildFailed = true;
    if (currentGame) currentGame->requestExit(GHandler::BadImageStatus);
}

LevelFileResult GamePlaying::loadLevel(const std::string& path) {
    return loadLevelInto(*this, path);
}

LevelFileResult GamePlaying::saveLevel(const std::string& path) {
    return saveLevelOf(*this, path);
}
