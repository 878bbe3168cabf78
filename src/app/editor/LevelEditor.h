#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/FixedKeys.h"
#include "app/editor/EditHistory.h"
#include "app/editor/EditorOverlay.h"
#include "app/editor/EditorStatus.h"
#include "app/editor/EditorTool.h"
#include "app/editor/EditorView.h"
#include "app/editor/EditorZoom.h"
#include "app/editor/RecoveryKeeper.h"
#include "app/editor/RectanglePreview.h"
#include "app/editor/RegionOverlay.h"
#include "app/editor/RegionState.h"
#include "app/editor/RouteWatch.h"
#include "app/editor/TestPlay.h"
#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "scene/GSprite.h"
#include "ui/KeyChars.h"
#include "world/PlayInput.h"
#include "world/RouteSearch.h"

class GameState;
class GTileMap;
class LevelChooser;
class LevelNameField;
class World;

// The level editor, a mode of the playing state switched with D (or F1). It works on the world's
// camera, tiles, player and entities, shows its elements on the screen it is given, and
// keeps what the designer needs besides: the brush and its preview, the undo history, the
// stroke being painted, the grid switch, the route check and the status line. Mouse input comes from the
// renderer (cursor in window pixels, button state); keys come as the actions of the fixed-key
// table (FixedKeys.h), the camera keys from the caller through step().
class LevelEditor {
public:
    // The camera bindings held during one update.
    struct CameraKeys {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool fast = false;  // Shift: four times the speed
    };

    static constexpr float CameraSpeed = 100.f;  // world pixels per second
    static constexpr float FastFactor = 4.f;
    static constexpr float PreviewScale = WorldScale;  // window pixels per world pixel, unzoomed
    // Seconds of each frame the route check may take, so the window stays responsive.
    static constexpr float CheckSliceSeconds = 0.008f;

    // All three must outlive the editor; `tilesShown` draws the edited world's tiles (the
    // brush preview copies its sprites).
    LevelEditor(World& edited, GameState& shownOn, const GTileMap& tilesShown);
    // Takes the overlay elements out of the screen's layer lists.
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    // Puts the brush preview, the overlay, the grid, the rectangle preview and the status
    // line into the screen's layer 4, in that order.
    void addOverlays();
    // Hides them; the editor's update shows them again.
    void hideOverlays();

    // An editor key's action: Load and Save work on filePath, the brushes pick the brush,
    // Hatman drops one at the cursor (inside the level only), Remove takes the entity under
    // it, Grid switches the grid, Check looks for a route to "Win", Watch plays the route
    // Check proved and SaveRoute saves it as a replay beside the level, Undo and Redo. Which key
    // asks for which, and when a play binding takes a key, is the fixed-key table's business.
    // While a route is watched, any key only stops it. The caller sends keys only in edit mode.
    void onKey(KeyAction action);
    // One editor update with the given camera keys: preview, camera, painting with the left
    // button, placing the player with the other, a slice of the route check, the status.
    // seconds is not slowed by slow motion.
    void step(float seconds, CameraKeys keys);

    // The world position under the renderer's cursor.
    glm::vec2 cursorWorld() const;
    // How the edited world is shown in the window now: at the zoom's scale, or at the play
    // scale while a route is watched (the camera then follows Jane as in play).
    EditorView view() const;
    // Zooms `steps` in (positive) or out, within the ladder, keeping the cell under window
    // point `at` where it is (EditorZoom.h), and says the new zoom on the message line.
    void zoomBy(int steps, glm::vec2 at);
    // Back to the play scale about the window's centre, silently: for leaving the editor.
    void zoomToPlayScale();
    // The window the editor draws in, layout pixels.
    static glm::vec2 windowSize();

    void undo();
    void redo();
    // Removes the topmost Hatman or stink cloud whose box holds the world point; never
    // the player. False when there is none.
    bool removeEntityAt(glm::vec2 at);
    // Starts the route check on the level as it stands.
    void startCheck();
    // Plays the proven route in the edited world from the player's place, the camera
    // following, one replay record per update; a key or a click stops it and puts the
    // world back. A message says why when there is no proven route.
    void watchRoute();
    void stopWatching();
    bool watching() const { return watch.active(); }
    // Writes the proven route as a replay file beside the level (routeFilePath()).
    void saveRoute();
    // The level file's path with ".qvr" for its ".lvl" (appended when it has none).
    std::string routeFilePath() const;

    // Escape in the editor: drops the paste waiting to be placed, or else the selection.
    // False when there was neither, and Escape keeps its meaning in play.
    bool cancelRegion();
    const RegionState& regionState() const { return regions; }

    // T: a test play (testPlay) with Jane at the free cell nearest the cursor (FreeCell.h)
    // and the entities as they stand. False, with a message why, when no cell of the level
    // has room for her. The playing state plays it and calls endTestPlay when it ends.
    bool startTestPlay();
    // Puts the world back as T found it and says on the message line how the test ended;
    // the buttons paint and drag nothing until released.
    void endTestPlay(TestPlay::End how);

    // The camera keys of the play bindings the keyboard holds; fast: Shift held.
    static CameraKeys cameraKeysFor(const PlayInput& keyboard, bool fast);

    // The open list (Ctrl+O), the save-as field (Ctrl+Shift+S) or the offer of a recovery
    // file is up. It takes every key through onDialogKey instead of onKey, and the mouse:
    // nothing is painted or dragged.
    bool dialogOpen() const { return openList || nameField || offer; }
    // A dialog that is typed into: every key is its own, mute's too.
    bool typing() const { return openList || nameField; }
    // A key while a dialog is up. The list: Up and Down pick, Enter opens the pick, Escape
    // closes. The field: Enter saves under the name typed, Ctrl+Shift+S replaces the existing
    // file Enter asked about, Escape cancels; the field types the rest itself.
    void onDialogKey(int code, KeyModifiers mods);
    // A mouse button's event. The overlay layer is never picked, so a press on the open list
    // is handed to it here (an entry opens, the header folds it); a press elsewhere closes it.
    void onMouseButton(bool pressed);
    // The level has changes its file, as last saved or loaded, does not hold.
    bool unsaved() const;

    // Unsaved work (RecoveryKeeper, RecoveryFile.h). Brings the level file's recovery file up
    // to date at once: before the world is played (play, a test play, a route watched) and
    // before the process ends. Nothing while a route is watched: the level stands kept, and
    // was kept when the watch began.
    void keepUnsavedWork();
    // Offers the level file's recovery file when an earlier run left one newer than the level
    // and nothing in this run has answered it: a dialog on the message line, "Unsaved changes
    // to Cave.lvl from 14:32 — R restores them, X discards", that only R or X closes. A file
    // that cannot be read is refused with a line instead.
    void offerRecovery();
    // Takes the recovery file's level as an edit (one undo step; the level is then unsaved
    // but for a file that holds it already). False, saying why, when it cannot be read.
    bool restoreRecovery();
    // Deletes the level file's recovery file.
    void discardRecovery();
    bool recoveryOffered() const { return offer.has_value(); }

    std::string filePath = LevelFile::Path;  // the level file L loads and S saves
    std::int8_t brush = 0;                   // tile kind the editor paints, 0..4, or -1 to erase
    EditorTool tool = EditorTool::Pencil;    // how the left button lays the brush down
    GSprite brushPreview;                    // layer 4, window pixels: the brush tile over the cursor's cell
    EditHistory history;
    RouteSearch search;
    EditorZoom zoom;
    EditorOverlay overlay;
    RegionOverlay regionOverlay;  // layer 4, over the overlay: the selection and the paste
    EditorStatus status;
    RectanglePreview rectanglePreview;  // layer 4: the rectangle being dragged
    // The route V found and the game's world won by, as a replay of the level then edited.
    Replay provenRoute;
    bool routeProven = false;
    TestPlay testPlay;
    // The dialogs while up, in the screen's layer 4 above everything else; null otherwise.
    std::unique_ptr<LevelChooser> openList;
    std::unique_ptr<LevelNameField> nameField;
    RecoveryKeeper recovery;

private:
    void showPreview();
    void paint(glm::vec2 at);
    void endStroke();
    void dragPlayer(glm::vec2 at);
    void placeHatman();
    // Says on the message line that an edit at the cursor was refused: it lies outside the level.
    void refuseOutside(const char* what);
    // L: the editor's file read again. False, saying why, when the level was left as it was.
    bool loadLevel();
    bool saveLevel();
    void showLevelList();
    void closeLevelList();
    // Closes the list and opens the entry picked in it, if any.
    void takeListPick();
    // Loads `path` as one undo step and makes it the editor's file, keeping the unsaved
    // changes to the file before in its recovery file first; a file that cannot be read leaves
    // both as they were. False, saying why, then.
    bool openLevel(const std::string& path);
    // Replaces the edited level by `level` and returns the difference as a step of `kind`,
    // not recorded: what a load or a restore did.
    EditStep replaceLevel(const LevelFile& level, EditKind kind);
    // The history's position at which the level was as `path` holds it: when it was last saved
    // there or loaded from it. The file the editor started on was loaded at position 0.
    std::uint64_t savedPositionOf(const std::string& path) const;
    // Says on the message line (and standard error, for a failure) what keeping unsaved work did.
    void showRecovery(const RecoveryKeeper::Outcome& outcome);
    void recoveryKey(int code);
    void askLevelName();
    void closeNameField();
    // Saves under the typed name; an existing other file only when `replace` confirms the ask.
    void saveAsTyped(bool replace);
    void dialogSlice();
    void checkSlice();
    // "Outside the level: Hatman at (-40, 300), ..." for the player and the records that lie
    // outside it; empty when none does.
    std::string outsideRecords() const;
    // Plays the route found on a headless copy of the level and says what the world made of it.
    void proveRoute();
    // The check's answer on the status line, with what lies outside the level after it.
    void showCheckAnswer(const std::string& text);
    void watchSlice();
    void edit(float seconds, CameraKeys keys);
    // Redoes (forward) or undoes one step.
    void travel(bool forward);
    // Records an edit; the route shown no longer tells about the level.
    void recordEdit(EditStep step);
    void apply(const EditStep& step, bool forward);
    void addEntity(std::uint32_t index, const LevelRecord& record);
    // The fill and rectangle tools with the left button as this update sees it; shift: held
    // as the key events last told (a hollow rectangle).
    void useShapeTool(bool leftDown, glm::vec2 at, bool shift);
    void fillAt(glm::vec2 at);
    void showRectangle(glm::ivec2 cell, bool hollow);
    void finishRectangle(glm::ivec2 cell, bool hollow);
    void takeEntity(std::uint32_t index, const LevelRecord& record);
    void forgetRoute();
    // Regions (EditorRegions.cpp). The left button as the select tool or a waiting paste
    // takes it (this update's state); false when it is the brush's.
    bool regionButton(bool left, glm::vec2 at);
    void copySelection(bool cut);
    void startPaste();
    void placePaste(glm::ivec2 corner);
    void flipRegion();
    // Applies a region's edit and records it as one step.
    void commitRegion(RegionPlacement placed, EditKind kind, const LevelRegion& region);

    World& world;
    GameState& screen;
    const GTileMap& tileView;
    // The stroke being painted (left button held): its changes, each cell once, and the
    // index of each touched cell's change (-1: untouched), and the last frame's cell.
    bool stroking = false;
    bool strokeRefused = false;  // the stroke has been outside the level and was told so
    EditStep stroke;
    std::vector<std::int32_t> strokeSlot;
    glm::ivec2 lastCell{0, 0};
    // The player's drag with the other button: where it stood when the drag began.
    bool dragging = false;
    bool dragRefused = false;  // the drag has been outside the level and was told so
    glm::vec2 dragFrom{0.f, 0.f};
    bool checking = false;  // a check has started and its answer is not shown yet
    bool routeShown = false;
    std::string outsideNote;  // outsideRecords() when the running check began
    RouteWatch watch;
    // A click stopped the watch or went to a dialog: the buttons do nothing until released.
    bool buttonsHeldOver = false;
    // The left button as the fill and rectangle tools last saw it, so a held button clicks once.
    bool shapeButtonHeld = false;
    bool rectangleDragging = false;
    glm::ivec2 rectangleFrom{0, 0};  // the cell the drag began on
    CellRect rectangleShown;         // the rectangle whose size the message line shows
    RegionState regions;
    // Per level file: the history's position when it was last saved or loaded (savedPositionOf).
    std::map<std::string, std::uint64_t> savedPositions;
    // The recovery file offered, until R or X answers it.
    struct RecoveryOffer {
        std::string levelPath;
        std::string when;  // "14:32"
    };
    std::optional<RecoveryOffer> offer;
    std::set<std::string> answered;  // level files whose recovery file this run has answered
    std::string replaceAsked;        // the existing file a second Ctrl+Shift+S replaces
};
