#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/FixedKeys.h"
#include "app/editor/EditHistory.h"
#include "app/editor/EditorOverlay.h"
#include "app/editor/EditorStatus.h"
#include "app/editor/EditorTool.h"
#include "app/editor/EditorView.h"
#include "app/editor/EditorZoom.h"
#include "app/editor/RouteWatch.h"
#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "scene/GSprite.h"
#include "ui/KeyChars.h"
#include "world/PlayInput.h"
#include "world/RouteSearch.h"

class GameState;
class GTileMap;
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

    // Puts the brush preview, the overlay, the grid and the status line into the screen's
    // layer 4, in that order.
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

    // The camera keys of the play bindings the keyboard holds; fast: Shift held.
    static CameraKeys cameraKeysFor(const PlayInput& keyboard, bool fast);

    std::string filePath = LevelFile::Path;  // the level file L loads and S saves
    std::int8_t brush = 0;                   // tile kind the editor paints, 0..3, or -1 to erase
    EditorTool tool = EditorTool::Pencil;    // how the left button lays the brush down
    GSprite brushPreview;                    // layer 4, window pixels: the brush tile over the cursor's cell
    EditHistory history;
    RouteSearch search;
    EditorZoom zoom;
    EditorOverlay overlay;
    EditorStatus status;
    // The route V found and the game's world won by, as a replay of the level then edited.
    Replay provenRoute;
    bool routeProven = false;

private:
    void showPreview();
    void paint(glm::vec2 at);
    void endStroke();
    void dragPlayer(glm::vec2 at);
    void placeHatman();
    // Says on the message line that an edit at the cursor was refused: it lies outside the level.
    void refuseOutside(const char* what);
    void loadLevel();
    void saveLevel();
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
    void takeEntity(std::uint32_t index, const LevelRecord& record);
    void forgetRoute();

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
    // A click stopped the watch: the buttons do nothing until released.
    bool buttonsHeldOver = false;
};
