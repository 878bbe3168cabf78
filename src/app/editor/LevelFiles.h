#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/editor/EditStep.h"
#include "app/editor/RecoveryKeeper.h"
#include "ui/InputHook.h"

class EditSession;
class EditorStatus;
class GameState;
class LevelChooser;
class LevelFile;
class LevelNameField;

// The editor's level files: L and S on the session's file, Ctrl+O's list of the working
// directory's levels, Ctrl+Shift+S's field for a name to save as, and the unsaved work kept
// in recovery files (RecoveryKeeper, RecoveryFile.h) and offered back. A load or a restore
// is one step built from the file, applied through the session like any edit.
class LevelFiles {
public:
    // Dialogs are shown in `screen`'s layer 4; messages go to `status`.
    LevelFiles(EditSession& session, EditorStatus& status, GameState& screen);
    ~LevelFiles();
    LevelFiles(const LevelFiles&) = delete;
    LevelFiles& operator=(const LevelFiles&) = delete;

    // L: the session's file read again. False, saying why, when the level was left as it was.
    bool load();
    // S. False, saying why, when the file was left as it was.
    bool save();
    // Loads `path` as one step and makes it the session's file, keeping the unsaved changes
    // to the file before in its recovery file first; a file that cannot be read leaves both
    // as they were. False, saying why, then.
    bool open(const std::string& path);
    // Ctrl+N: the level replaced by a new one (LevelStore's newLevel) as one step, kept like
    // an open keeps the unsaved changes before it. The new level has no name (NewLevelPath)
    // until a save as gives it one: S asks for it.
    void newLevel();

    void showOpenList();
    void askSaveAsName();
    // A dialog is up: the list, the field or a recovery offer. It takes every key through
    // onDialogKey and the clicks through onClick.
    bool dialogOpen() const { return openList || nameField || offer; }
    // A dialog that is typed into: every key is its own, mute's too.
    bool typing() const { return openList || nameField; }
    // A key while a dialog is up. The list: Up and Down pick, Enter opens the pick, Escape
    // closes. The field: Enter saves under the name typed, Ctrl+Shift+S replaces the existing
    // file Enter asked about, Escape cancels. An offer: R restores, X discards.
    void onDialogKey(int code, KeyModifiers mods);
    // A press while a dialog is up, at design pixel `at`. The overlay layer is never picked,
    // so a press on the open list is handed to it here (an entry opens, the header folds it);
    // a press elsewhere closes it.
    void onClick(glm::ivec2 at);
    // Shows the dialogs that are up; hideDialogs hides them (the editor's overlays are shown
    // afresh each update).
    void showDialogs();
    void hideDialogs();

    // Unsaved work. follow: one editor update (RecoveryKeeper::follow); keep: brought up to
    // date at once, before the world is played and before the process ends.
    void followUnsavedWork();
    void keepUnsavedWork();
    // Offers the session file's recovery file when an earlier run left one newer than the
    // level and nothing in this run has answered it: "Unsaved changes to Cave.lvl from 14:32
    // — R restores them, X discards", on the message line until R or X answers. A file that
    // cannot be read is refused with a line instead.
    void offerRecovery();
    // Takes the recovery file's level as an edit (one undo step; the level is then unsaved
    // but for a file that holds it already). False, saying why, when it cannot be read.
    bool restoreRecovery();
    void discardRecovery();
    bool recoveryOffered() const { return offer.has_value(); }

    RecoveryKeeper recovery;
    // The dialogs while up, in the screen's layer 4 above everything else; null otherwise.
    std::unique_ptr<LevelChooser> openList;
    std::unique_ptr<LevelNameField> nameField;

private:
    // The step that makes the level `level`, of `kind`, from the level as it stands.
    EditStep stepTo(const LevelFile& level, EditKind kind);
    // Before the level is replaced by another: its unsaved changes kept in its recovery file
    // at once. What the message line adds about it (". Unsaved changes to … kept in …"), or
    // empty when there were none.
    std::string keepBeforeReplacing();
    // The step to `level` from the level as it stands, made the session's as one edit, with
    // `path` its file from then on (its contents as the file holds them).
    void replaceWith(const LevelFile& level, EditKind kind, const std::string& path);
    void closeOpenList();
    // Closes the list and opens the entry picked in it, if any.
    void takeListPick();
    void closeNameField();
    // Saves under the typed name; an existing other file only when `replace` confirms the ask.
    void saveAsTyped(bool replace);
    // Says on the message line (and standard error, for a failure) what keeping unsaved work did.
    void showRecovery(const RecoveryKeeper::Outcome& outcome);

    EditSession& session;
    EditorStatus& status;
    GameState& screen;
    std::string replaceAsked;          // the existing file a second Ctrl+Shift+S replaces
    std::optional<std::string> offer;  // the recovery offered, "14:32", until R or X answers it
    std::set<std::string> answered;    // level files whose recovery file this run has answered
};
