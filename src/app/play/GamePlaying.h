#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/editor/LevelEditor.h"
#include "app/level/LevelFile.h"
#include "app/play/PlayHud.h"
#include "app/play/PlaySounds.h"
#include "app/play/PlayTape.h"
#include "app/play/SpriteLooks.h"
#include "scene/GBackdrop.h"
#include "scene/GSpriteManager.h"
#include "scene/GTileMap.h"
#include "ui/GForm.h"
#include "ui/InputRecord.h"
#include "world/PlayInput.h"
#include "world/World.h"

// The screen in which the game is played, with the level editor as a mode of it. It is the
// world the entities live in (tile map, entities, camera, the end request), shows that
// world in render layer 3 (the tile map's drawing, the entities' sprite looks) and adds the
// pause and slow-motion switches. Entities reach the world through their own pointer; the
// rest of the game finds the state as currentPlaying.
//
// The world is drawn at scale 2 under the camera; the 800 x 640 screen (scaled to fit the
// window) shows 400 x 320 world pixels.
class GamePlaying : public GameState, public World {
public:
    static constexpr unsigned WorldLayer = ScreenLayer::Content;
    // Wall-clock time, as a person sees it, however fast the frames come.
    static constexpr std::chrono::milliseconds EndMessageTime{1500};
    // Seconds of updates "Controller connected" stays, paused or not.
    static constexpr float PadNoticeTime = 2.f;
    // Seconds of play (not paused, editing or ending) the level's name shows at the start.
    static constexpr float LevelNameTime = 4.f;

    // Builds the level and the player from "Sprites.sprt" and "Tiles.sprt" and loads the
    // level at `levelPath` (a level file or a Tiled map), which the editor then saves as
    // levelFileFor(levelPath); sets currentPlaying to this state first. Missing files leave
    // the level empty but for one floor tile, with the player at (128, 800). An image that
    // cannot be loaded stops the building at once and asks the game to end with status 67.
    explicit GamePlaying(const std::string& levelPath = LevelFile::Path);
    // Takes the member elements out of the layer lists, deletes
    // every entity (each once) and clears currentPlaying when it names this state.
    ~GamePlaying() override;

    // What one update steps on besides the events heard: the player's record and, in edit
    // mode, the editor's own.
    struct Input {
        PlayInput play;
        LevelEditor::Frame editor;
    };

    // Every event is acted on once, in the order heard: a key or a pad button at once (after
    // the clicks heard before it), the mouse's buttons and wheel as the hooks note them
    // (InputRecord) at the next key or the next update, whichever comes first, each at the
    // point of its own event, so that a click shorter than an update still counts.
    void onKeyPress(int code, KeyModifiers mods) override;
    void onKey(int code) override { onKeyPress(code, {}); }
    void onMouseWheel(int x, int y, int delta) override;
    void onMouseButton(bool pressed, bool right) override;
    void onPadButton(int button) override;
    // A pad plugged in says so for PadNoticeTime; one unplugged pauses play (unless it is
    // paused or ending already) and says so until play resumes.
    void onPadConnection(bool connected) override;
    // While the editor's open or save-as dialog is up: mute's key types into it.
    bool takesEveryKey() const override { return editMode && editor.typing(); }
    // The editor's unsaved work is brought up to date in its recovery file; in play it was
    // when the editor was left.
    void beforeEnding() override;
    // Gathers the update's input once (the play bindings held now on the keyboard or the
    // playing pad, with the toggles pressed since the last update, the camera keys in edit mode) and steps on
    // it; then asks the game to end with status 1 when step has decided so (endNow), or,
    // when play goes on, goes on (goOn). A
    // recording keeps the record; a replay hands it out instead, and ends like a quit when
    // it runs out before play has ended.
    void update(Game& game) override;
    // One update of dt seconds on the events heard and `input`: its toggles (unless ending), then the editor
    // (in edit mode, with the camera keys) or every entity by dt x timeScale (unless paused or ending); then
    // puts the camera, rounded to whole pixels, into layer 3's view (the camera itself keeps its fractions),
    // deletes what is queued on pendingRemoval and brings the HUD up to date. When quitRequested is set it
    // decides when the process ends with status 1: at once when quitting from the pause screen, otherwise (a
    // win or a death) after the end message has shown for EndMessageTime over the frozen scene. It never ends
    // anything itself (update asks the game), so tests and fuzzers can play on past a win or a death. A test
    // play's win, death or fall goes back to the editor in the same update instead.
    void step(float dt, const Input& input);

    // The editor on, with the unsaved changes of the level's recovery file restored as an
    // edit: the title's way back to work an earlier run left unsaved.
    void editRestoringRecovery();
    // The editor on, over a new level (LevelStore's newLevel) that its file does not hold yet:
    // the way in for a level named on the command line that does not exist. S saves it there.
    void editNewLevel();

    // After a death when play goes on: Jane starts again at the last checkpoint she touched
    // (or at the level's start) with full hit points, the other entities as the level holds
    // them (attemptStart); the flags she raised stay up and the run's time runs on.
    void startAgain();

    // The level file's load and save on this world (LevelStore.h).
    LevelFileResult loadLevel(const std::string& path);
    LevelFileResult saveLevel(const std::string& path);

    GBackdrop backdrop;          // layer 2, behind the world
    bool editorBackdrop = true;  // the backdrop shows in the editor (its A switches it; play always shows it)
    GSpriteManager sprites;      // "Jane", "Stink", "Hatman" once loaded
    SpriteLooks spriteLooks{*this, sprites, WorldLayer};  // lent to the world as its looks
    GTileMap tileView{tileMap};                           // the world's tiles, drawn
    GForm pauseOverlay;  // layer 4, darkens the window while paused or ending
    bool editMode = false;
    bool paused = false;
    float timeScale = 1.f;  // 1, or 0.2 in slow motion
    LevelEditor editor{*this, *this, tileView};
    PlayHud hud;                                     // layer 4, over the overlay
    PlayHud::Ending ending = PlayHud::Ending::None;  // set once a win or death has been seen
    std::chrono::steady_clock::time_point endAt;     // when the end message has shown long enough
    bool endNow = false;  // set by step when play is to end; update asks the game (status 1)
    PlayInput toggles;    // pause and slow pressed since the last update
    PlayHud::PadNotice padNotice = PlayHud::PadNotice::None;
    PlayTape tape;                        // off unless the run is recorded or played back
    bool tapeHolds = false;               // the viewer holds the replay this update: the world stands
    float padNoticeLeft = 0.f;            // seconds the connected notice still shows
    float levelNameLeft = LevelNameTime;  // seconds of play the level's name still shows

    // What play is heard through; borrowed. Null: the game's sound (none without a Game).
    SoundOut* sound = nullptr;
    PlaySounds playSounds;

    // Building stopped at an image that could not be loaded; the game is asked to end.
    bool buildFailed = false;
    // Play goes on after its endings (Game::playOn, as it was when this state was made)
    // instead of ending the program; never while a run is recorded or played back.
    bool playOn = false;
    std::string playedLevel;  // the path the level was loaded from
    // The level a try starts from: as loaded, then as the editor left it (what its save
    // would write). startAgain puts the entities back from it.
    LevelFile attemptStart;
    // Seconds of the world's own time played (slow motion counts them slowed), not paused,
    // editing or in a test play; a start again at a checkpoint runs on.
    double runSeconds = 0.0;
    bool pausedBeforeTest = false;  // the pause switch when T started the test play

private:
    void requestBadImageExit();
    // The update's input from the replay, or the end of play when it has run out.
    void takeReplayInput(Input& input);
    // The viewer's key on a replay.
    void onReplayKey(int code);
    // Tells the tape once play has ended.
    void finishTape();
    // The update's answer to quitRequested; see step().
    void endPlay();
    // When play goes on and step has ended it: a death starts again (startAgain), a win
    // plays the next level of the chooser's order (the title, saying every level is
    // complete, after the last one; the title alone after a level the chooser does not
    // hold), and the pause screen's quit goes back to the title with this level chosen.
    // Unsaved edits are kept first, as at the end of the program.
    void goOn(Game& game);
    // Makes `next` the game's screen and this one retired; asks the game to end as play
    // always did when there is nothing to go to.
    void leaveFor(Game& game, GameState* next);
    // What the end message must not cover, on screen: Jane and the flag's cells in view.
    std::vector<ScreenBox> endingFigures() const;
    // T in the editor: the editor's test play, played like any play but unpaused; a win, a
    // death, a fall out of the level, Escape or the editor key ends it (endTestPlay).
    void startTestPlay();
    // Back to the editor with the world and the pause as T found them.
    void endTestPlay(TestPlay::End how);
    // After a switch of what the keys act on (play and the editor, a dialog closed): the keys
    // held now act only once pressed again (KeyboardState::pressAgainToAct).
    void pressAgainToAct();

    // Acts on one event heard: keys of play (D or F1, Escape, the pause and slow bindings),
    // then the editor's in edit mode (a fixed key gives way to a play binding on it,
    // FixedKeys.h); the pause and slow keys and the pad's become toggles of the update's
    // record; Escape on a pause (or one the update will make) asks to quit. During a test
    // play Escape and the editor switch end it; the editor's T starts one. While a run is
    // recorded the editor switch does nothing (an edit would not be in the recording); while
    // one plays back only the pause and slow keys and Escape act, on the viewer's switches
    // (PlayTape). Buttons go to the editor in edit mode (releases always, so a tool hears the
    // end of its press), the wheel zooms its view about the cursor.
    void handle(const InputEvent& event);
    void handleKey(int code, KeyModifiers mods);
    void handlePadButton(int button);
    // Acts on every event heard since the last time, in order.
    void handleHeard();

    InputRecord heard;                 // by the hooks, since the last update
    std::vector<int> textureSlots;     // taken by the sprite sheets; given back by the destructor
    std::vector<InputEvent> handling;  // the events being acted on; keeps its room
};

// The playing state being built or played; null when there is none.
extern GamePlaying* currentPlaying;
