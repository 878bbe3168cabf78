#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "app/FixedKeys.h"
#include "app/editor/EditSession.h"
#include "app/editor/EditorCamera.h"
#include "app/editor/EditorOverlay.h"
#include "app/editor/EditorStatus.h"
#include "app/editor/EditorTool.h"
#include "app/editor/LevelFiles.h"
#include "app/editor/PlayerDragTool.h"
#include "app/editor/RectangleTool.h"
#include "app/editor/Regions.h"
#include "app/editor/RouteCheck.h"
#include "app/editor/TestPlay.h"
#include "app/editor/Tool.h"
#include "scene/GSprite.h"

class GameState;
class GTileMap;
class World;

// The level editor, a mode of the playing state switched with D (or F1): which key asks for
// what, the order of an update, and the parts that do the work. Every change of the level
// goes through the session (EditSession: one edit path, the history, the saved marks); the
// mouse buttons go to tools (Tool.h); the files, the route check, the camera and the test
// play are parts of their own. Input comes as events: keys as the fixed-key table's actions
// (FixedKeys.h), buttons with the point and modifiers of their own events, each update with
// the camera keys held and the pointer.
class LevelEditor {
public:
    static constexpr float PreviewScale = WorldScale;  // window pixels per world pixel, unzoomed

    // What an update hands the editor besides its events (the pointer is the renderer's).
    struct Frame {
        EditorCamera::Keys camera;
        KeyModifiers mods;  // as the key events last told: a held button's drag takes them
    };

    // All three must outlive the editor; `tilesShown` draws the edited world's tiles (the
    // brush preview and a paste's preview copy its sprites).
    LevelEditor(World& edited, GameState& shownOn, const GTileMap& tilesShown);
    // Takes the overlay elements out of the screen's layer lists.
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    // Puts the brush preview, the overlay, the rectangle preview, the regions' overlay and the
    // status line into the screen's layer 4, in that order.
    void addOverlays();
    // Hides them; the editor's update shows them again.
    void hideOverlays();

    // An editor key's action. While a route is watched, any key only stops it. The caller
    // sends keys only in edit mode, and a dialog's keys to onDialogKey instead.
    void onKey(KeyAction action);
    // A key while a dialog is up (LevelFiles::onDialogKey).
    void onDialogKey(int code, KeyModifiers mods) { files.onDialogKey(code, mods); }
    // A mouse button's event at design pixel `at`: a press goes to a dialog, stops a watch,
    // or goes to its button's tool (the left: the paste waiting, or the current tool; the
    // other: Jane's drag); the release goes to the tool that had the press, whatever was
    // picked meanwhile.
    void onButton(bool pressed, bool right, glm::ivec2 at, KeyModifiers mods);
    // One editor update: the camera, the held buttons' drags, a slice of the route check or
    // of the watched route, the unsaved work, then the overlays and the status line.
    // seconds is not slowed by slow motion.
    void step(float seconds, const Frame& frame);

    // The world position under design pixel `at`, as the editor shows the world now.
    glm::vec2 worldAt(glm::ivec2 at) const;
    glm::vec2 cursorWorld() const;
    // How the edited world is shown in the window now: at the zoom's scale, or at the play
    // scale while a route is watched (the camera then follows Jane as in play).
    EditorView view() const;
    // Zooms `steps` in (positive) or out, keeping the cell under window point `at` where it
    // is, and says the new zoom on the message line.
    void zoomBy(int steps, glm::vec2 at);
    // Back to the play scale about the window's centre, silently: for leaving the editor.
    void zoomToPlayScale();
    // The window the editor draws in, layout pixels.
    static glm::vec2 windowSize();

    bool watching() const { return routes.watching(); }
    void stopWatching() { routes.stopWatching(); }
    // Escape in the editor: drops the paste waiting to be placed, or else the selection.
    // False when there was neither, and Escape keeps its meaning in play.
    bool cancelRegion() { return regions.cancel(); }
    const RegionState& regionState() const { return regions.regionState(); }

    // T: a test play (testPlay) with Jane at the free cell nearest the cursor (FreeCell.h)
    // and the entities as they stand. False, with a message why, when no cell of the level
    // has room for her. The playing state plays it and calls endTestPlay when it ends.
    bool startTestPlay();
    // Puts the world back as T found it and says on the message line how the test ended.
    void endTestPlay(TestPlay::End how);

    bool dialogOpen() const { return files.dialogOpen(); }
    bool typing() const { return files.typing(); }
    bool unsaved() const { return session.unsaved(); }
    // LevelFiles's unsaved work: kept at once, offered back, restored.
    void keepUnsavedWork();
    void offerRecovery() { files.offerRecovery(); }
    bool restoreRecovery() { return files.restoreRecovery(); }
    bool recoveryOffered() const { return files.recoveryOffered(); }

    // Undo or redo one step and say what it was on the message line.
    void undo() { travel(false); }
    void redo() { travel(true); }
    // The rectangle tool's preview while it drags.
    const RectanglePreview& rectanglePreview() const { return rectangleTool->preview; }

    // The tool of the left button: how it lays the brush down.
    EditorTool tool = EditorTool::Pencil;
    // The strip lists the keys (Tab switches); off, it keeps one line, as while watching.
    bool keyList = true;
    std::int8_t brush = 0;  // tile kind the editor paints, 0..4, or -1 to erase

    EditSession session;
    EditorStatus status;
    EditorOverlay overlay;
    GSprite brushPreview;  // layer 4, window pixels: the brush tile over the cursor's cell
    RouteCheck routes;
    LevelFiles files;
    EditorCamera camera;
    TestPlay testPlay;

private:
    void travel(bool forward);
    Tool& currentTool();
    Tool& toolOf(EditorTool kind);
    ToolPoint pointAt(glm::ivec2 at, KeyModifiers mods) const;
    void showPreview(glm::ivec2 pointer);
    void showOverlays(glm::ivec2 pointer);
    // Tells the status strip which of the level's last rows it lies over, if any.
    void showRowsUnderStrip(const EditorView& shown);
    glm::ivec2 pointer() const;

    World& world;
    GameState& screen;
    const GTileMap& tileView;
    ToolContext tools{session, status, brush};
    std::unique_ptr<Tool> toolBox[4];        // by EditorTool; the select tool is the regions'
    RectangleTool* rectangleTool = nullptr;  // in toolBox: its preview is an overlay

public:
    Regions regions;

private:
    PlayerDragTool playerDrag{tools};
    // The tool that had each button's press, until its release: null when the press went to
    // a dialog or a watch, or none is held.
    Tool* leftTool = nullptr;
    Tool* rightTool = nullptr;
};
