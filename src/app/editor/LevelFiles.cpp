/*
 * Moves levels between files and the editing session, runs the dialogs for that, and looks after
 * unsaved work. Loading, starting a new level and restoring a recovery file turn the difference
 * from the current level into one edit step, so each of them can be undone. Work that would be
 * replaced goes to a recovery file first. Dialogs are borrowed by the screen but owned here, so
 * they are taken out of it before they are destroyed. The status line carries each result,
 * question and failure.
 */
#include "app/editor/LevelFiles.h"

#include <SFML/Window/Keyboard.hpp>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

#include "app/FixedKeys.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/editor/EditSession.h"
#include "app/editor/EditorStatus.h"
#include "app/editor/LevelName.h"
#include "app/editor/LevelNameField.h"
#include "app/level/LevelStore.h"
#include "app/level/RecoveryFile.h"
#include "app/menus/LevelChooser.h"
#include "render/GHandler.h"
#include "support/platform/Files.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

constexpr float FailureSeconds = 5.f;  // a failure stays on screen longer than a success
constexpr float Until = -1.f;          // a message that stays until the next one
constexpr float DialogTop = 40.f;      // window pixels: below the hearts, above most of the level
constexpr float ListRow = 25.f;        // as the title's chooser
constexpr float FieldHeight = 24.f;

// The file's name without its folder, as the status line shows it.
std::string shownName(const std::string& path) {
    return isNamedLevel(path) ? recovery::fileNameOf(path) : "the new level";
}

// "14:32": when the file at `path` was written.
std::string writtenAt(const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(platform::toPath(path), error);
    return recovery::timeText(recovery::timeOf(written), std::time(nullptr));
}

// The window rectangle the unfolded list covers, header included.
bool onList(const GDropDown& list, glm::ivec2 at) {
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    // One row more than the entries shown, for the header. With rows of 25, a list at 40 showing 4
    // entries ends at 40 + 125 = 165, which itself is outside.
    const float bottom = list.position.y + list.height * static_cast<float>(list.shownRows() + 1);
    return x >= list.position.x && x < list.position.x + list.width && y >= list.position.y && y < bottom;
}

}  // namespace

LevelFiles::LevelFiles(EditSession& edits, EditorStatus& line, GameState& shownOn)
    : session(edits), status(line), screen(shownOn) {}

// The screen still borrows any open dialog, so both are taken out of it here.
LevelFiles::~LevelFiles() {
    closeOpenList();
    closeNameField();
}

bool LevelFiles::load() {
    // A level never saved has no file to read again.
    if (!isNamedLevel(session.filePath)) {
        status.showMessage("A new level has no file to load yet: Ctrl+Shift+S names and saves it",
                           FailureSeconds);
        return false;
    }
    return open(session.filePath);
}

bool LevelFiles::open(const std::string& path) {
    // Read first: a file that cannot be read changes nothing.
    LevelFile level;
    const LevelFileResult read = readLevel(path, level);
    if (!read.ok) {
        status.showMessage("Could not load " + shownName(path) + ": " + read.error, FailureSeconds);
        return false;
    }
    // The unsaved work is kept while filePath and the world still belong to the old level. Its
    // note is added to the message below, since a message of its own would be replaced at once.
    const std::string keptNote = keepBeforeReplacing();
    replaceWith(level, EditKind::Load, path);
    status.showMessage("Loaded " + shownName(path) + keptNote,
                       keptNote.empty() ? EditorStatus::MessageSeconds : FailureSeconds);
    // Comes last so that an offer takes the message line from the text above. Reloading a file
    // whose changes were just kept offers nothing, as offerRecovery() skips a file this run has
    // written for.
    offerRecovery();
    return true;
}

void LevelFiles::newLevel() {
    const std::string keptNote = keepBeforeReplacing();
    replaceWith(::newLevel(), EditKind::NewLevel, NewLevelPath);
    status.showMessage("New level: " + keyFor(KeyAction::Save) + " asks for its name and saves it" + keptNote,
                       keptNote.empty() ? EditorStatus::MessageSeconds * 2.f : FailureSeconds);
}

std::string LevelFiles::keepBeforeReplacing() {
    // The changes about to be replaced stay in the undo history; the recovery file keeps them
    // past the process too.
    if (!session.unsaved()) return "";
    // The flag is plainly true because a level without unsaved changes has already returned. A
    // failure does not stop the replacing: the note tells of it, and undo can still bring the
    // changes back.
    const RecoveryKeeper::Outcome kept = recovery.keepNow(session.filePath, true, session.level.world());
    const std::string keptIn = shownName(recovery::pathFor(session.filePath));
    if (kept.kind == RecoveryKeeper::Outcome::Kind::Failed) {
        std::cerr << "Could not keep unsaved changes in " << kept.path << ": " << kept.error << "\n";
        return ". Could not keep the unsaved changes to " + shownName(session.filePath) + " in " + keptIn +
               ": " + kept.error + " (Ctrl+Z brings them back)";
    }
    return ". Unsaved changes to " + shownName(session.filePath) + " kept in " + keptIn;
}

void LevelFiles::replaceWith(const LevelFile& level, EditKind kind, const std::string& path) {
    // The stroke is ended before the step is worked out, so that it stays a step of its own and
    // stepTo() compares against the finished tiles.
    session.endStroke();
    EditStep step = stepTo(level, kind);
    // Both paths go into the step along with the change of level. After load() they are the same,
    // as path is then session.filePath itself.
    step.fileBefore = session.filePath;
    step.fileAfter = path;
    session.commit(std::move(step));
    session.filePath = path;  // also when the step was empty: the same level, read again
    // Marked after the commit, so that the saved state is the new level and not the one it
    // replaced.
    session.markSaved();
}

// Works out the step that turns the current level into the given one, without carrying it out. The
// ids for the new entities are already drawn here.
EditStep LevelFiles::stepTo(const LevelFile& level, EditKind kind) {
    const World& world = session.level.world();
    EditStep step;
    step.kind = kind;
    const auto& tiles = world.tileMap.tiles;
    // Bounded by both sizes, so a difference in length is not treated as a change. Only tiles that
    // differ go into the step.
    for (std::size_t i = 0; i < tiles.size() && i < level.tiles.size(); ++i)
        if (tiles[i] != level.tiles[i])
            step.tiles.push_back({static_cast<std::uint32_t>(i), tiles[i], level.tiles[i]});
    // Every entity but the player goes, from the back so each keeps its index till then; the
    // file's come in its order after her.
    const auto& list = world.entities;
    // Counts the entities that stay, which is also the index of the first one added. With the
    // player at 1 between two others, the removals are 2 and then 0, kept ends at 1, and two
    // records from the file go in at 1 and 2.
    std::uint32_t kept = 0;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (const auto record = levelRecordOf(*list[i]))
            step.entities.push_back({false, list[i]->entityId, static_cast<std::uint32_t>(i), *record});
        else
            ++kept;
    }
    // Records of a type the level file makes nothing of are left out, as a load leaves them.
    for (const LevelRecord& record : level.records) {
        if (record.typeId != TypeHatman && record.typeId != TypeProjectile) continue;
        step.entities.push_back({true, session.level.newEntityId(), kept++, record});
    }
    // No move is recorded when she already stands there, so reading an unchanged position adds
    // nothing to the step.
    if (world.player && world.player->position != level.player) {
        step.movesPlayer = true;
        step.playerBefore = world.player->position;
        step.playerAfter = level.player;
    }
    return step;
}

bool LevelFiles::save() {
    if (!isNamedLevel(session.filePath)) {
        askSaveAsName();  // named on its first save
        // Holds until showDialogs() clears it, so that the key press which opened the field is not
        // taken as input to it.
        nameField->skipOpeningPress = true;
        // False means not saved yet: the saving follows from saveAsTyped() once a name is entered.
        return false;
    }
    // An open stroke is ended first, so that it is part of the state markSaved() marks below.
    session.endStroke();
    const LevelFileResult result = saveLevelOf(session.level.world(), session.filePath);
    // There may be no sound output, so the pointer is tested. Success and failure have different
    // cues.
    if (SoundOut* out = gameSound()) out->cue(result.ok ? Cue::Saved : Cue::SaveFailed);
    if (!result.ok) {
        status.showMessage("Could not save " + shownName(session.filePath) + ": " + result.error,
                           FailureSeconds);
        return false;
    }
    session.markSaved();
    // Dropped only after the level is written: until then the recovery file may be the one copy on
    // disk of the changes.
    recovery.drop(session.filePath);
    status.showMessage(
        "Saved " + shownName(session.filePath) + " (" + std::to_string(result.bytes) + " bytes)",
        EditorStatus::MessageSeconds);
    return true;
}

// --- Dialogs ------------------------------------------------------------------------------

void LevelFiles::showOpenList() {
    // A stroke still open is ended, since the dialog takes the clicks and keys from here on.
    session.endStroke();
    openList = std::make_unique<LevelChooser>(listLevels("."), session.filePath);
    LevelChooser& list = *openList;
    // Nothing picked yet: the header asks, and a fold without a pick opens nothing.
    list.selectedIndex = GDropDown::NoChoice;
    list.selected = "Open a level";
    list.height = ListRow;
    list.position.y = DialogTop;
    list.open = true;
    // Added last, so it is drawn over the HUD and the rest; clicks reach it through onClick.
    screen.addBorrowedElement(&list, ScreenLayer::Overlay, true);
    // Lays the list out now that its row height and top are set.
    list.notify(GElement::NotifyLayout, &gHandler);
    status.showMessage("Open: click a level, or Up, Down and Enter; Escape closes", Until);
}

void LevelFiles::closeOpenList() {
    if (!openList) return;
    screen.removeElement(openList.get());
    openList.reset();  // out of the renderer's lists with it
}

void LevelFiles::takeListPick() {
    const bool picked = openList->selectedIndex != GDropDown::NoChoice;
    // The path is copied out before closeOpenList() destroys the list it comes from.
    const std::string path = picked ? openList->chosenFile() : std::string();
    closeOpenList();
    if (picked)
        open(path);
    else
        status.clearMessage();
}

void LevelFiles::askSaveAsName() {
    session.endStroke();
    nameField = std::make_unique<LevelNameField>();
    LevelNameField& field = *nameField;
    // Dark under light text, as the list and the menu buttons.
    field.setColour(themeColour[0] / 3.f, themeColour[1] / 3.f, themeColour[2] / 3.f, 1.f);
    field.text.colour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    field.text.position = {8.f, 6.f, 0.f};
    field.height = FieldHeight;
    // Half the window wide and starting a quarter in, so it is centred: from 200 to 600 in a
    // window of 800.
    field.width = gHandler.width / 2.f;
    field.position = {gHandler.width / 4.f, DialogTop, 0.f};
    screen.addBorrowedElement(&field, ScreenLayer::Overlay, true);
    // Gives the field the keyboard, so the name can be typed without clicking it first.
    gHandler.setFocusedField(&field, &field);
    // A replacement asked about in an earlier dialog must not count as confirmed in this one.
    replaceAsked.clear();
    status.showMessage("Save as: type a name, Enter saves, Escape cancels", Until);
}

void LevelFiles::closeNameField() {
    if (!nameField) return;
    // The screen holds a plain pointer to the field, so it lets go of it before the field is
    // destroyed.
    screen.removeElement(nameField.get());
    nameField.reset();  // the renderer forgets it, and its focus
}

// Saves under the typed name. Enter passes false and Ctrl+Shift+S true, and only the latter can
// confirm replacing another file. A name that cannot be used leaves the field open with the reason
// shown.
void LevelFiles::saveAsTyped(bool replace) {
    const LevelName name = LevelName::from(nameField->name());
    if (name.file.empty()) {
        status.showMessage(name.error, Until);
        return;
    }
    std::error_code error;
    const bool exists = std::filesystem::exists(platform::toPath(name.file), error);
    // Compares the files themselves and not their names, so another spelling of the current file's
    // path still counts as the current one and is saved without a question.
    const bool current = exists && std::filesystem::equivalent(platform::toPath(name.file),
                                                               platform::toPath(session.filePath), error);
    // The confirmation holds for one name. Enter on an existing file asks, and a second Enter asks
    // again; Ctrl+Shift+S then replaces it. If the name was changed to another existing file in
    // between, the question is put afresh.
    if (exists && !current && !(replace && replaceAsked == name.file)) {
        replaceAsked = name.file;
        status.showMessage(name.file + " exists: Ctrl+Shift+S again to replace it", Until);
        return;
    }
    // save() writes to session.filePath, so the new name goes in first. If saving fails the old
    // name is put back and the field stays open for another try.
    std::string previous = std::move(session.filePath);
    session.filePath = name.file;
    if (!save()) {
        session.filePath = std::move(previous);
        return;
    }
    closeNameField();
    // The changes the old file's recovery file kept are saved now, under the new name.
    if (previous != session.filePath && recovery.wrote(previous)) recovery.drop(previous);
}

void LevelFiles::onDialogKey(int code, KeyModifiers mods) {
    // An offer comes before the other dialogs and swallows each key but R and X, so the question
    // has to be answered.
    if (offer) {
        if (code == sf::Keyboard::R)
            restoreRecovery();
        else if (code == sf::Keyboard::X)
            discardRecovery();
        return;
    }
    if (openList) {
        LevelChooser& list = *openList;
        const int count = static_cast<int>(list.files.size());
        if (code == sf::Keyboard::Escape) {
            closeOpenList();
            status.clearMessage();
        } else if (code == sf::Keyboard::Enter) {
            takeListPick();
        } else if ((code == sf::Keyboard::Down || code == sf::Keyboard::Up) && count > 0) {
            const int by = code == sf::Keyboard::Down ? 1 : -1;
            // With nothing picked, Down starts from -1 and Up from 0. In a list of three, Down
            // then gives 0, and Up gives -1, which wraps to 2. The count is added because the
            // remainder of a negative number is negative in C++.
            const int from =
                list.selectedIndex == GDropDown::NoChoice ? (by > 0 ? -1 : 0) : list.selectedIndex;
            list.choose(static_cast<std::size_t>(((from + by) % count + count) % count));
        }
        return;
    }
    if (!nameField) return;
    if (code == sf::Keyboard::Escape) {
        closeNameField();
        status.showMessage("Save as cancelled", EditorStatus::MessageSeconds);
    } else if (code == sf::Keyboard::Enter) {
        saveAsTyped(false);
    } else if (fixedKeyAction(code, mods) == KeyAction::SaveAs) {
        // The same keys that open this dialog confirm a replacement inside it.
        saveAsTyped(true);
    }
}

void LevelFiles::onClick(glm::ivec2 at) {
    // Only the list answers to clicks. The name field and a recovery offer are worked by keys.
    if (!openList) return;
    if (!onList(*openList, at)) {
        closeOpenList();
        status.clearMessage();
        return;
    }
    // A click on an entry picks it and folds the list; one on the header only folds it.
    openList->onClickAt(gHandler, false, true, at.x, at.y);
    // A list that is still open after the click had nothing picked or folded. A folded one is
    // closed, and its pick, if there is one, is loaded.
    if (!openList->open) takeListPick();
}

void LevelFiles::showDialogs() {
    if (openList) openList->visible = true;
    if (nameField) {
        nameField->visible = true;
        nameField->skipOpeningPress = false;  // the opening press came in the frame before
    }
}

void LevelFiles::hideDialogs() {
    if (openList) openList->visible = false;
    if (nameField) nameField->visible = false;
}

// --- Unsaved work -------------------------------------------------------------------------

void LevelFiles::followUnsavedWork() {
    // Runs on each editor update without a watched route, whether or not there are unsaved
    // changes: the keeper is told which.
    showRecovery(recovery.follow(session.filePath, session.unsaved(), session.level.world()));
}

void LevelFiles::keepUnsavedWork() {
    showRecovery(recovery.keepNow(session.filePath, session.unsaved(), session.level.world()));
}

void LevelFiles::showRecovery(const RecoveryKeeper::Outcome& outcome) {
    using Kind = RecoveryKeeper::Outcome::Kind;
    // A successful write is announced only when the outcome is marked as the first. A failure is
    // shown each time it is reported, but goes to the error stream just once. Other outcomes pass
    // silently.
    if (outcome.kind == Kind::Wrote && outcome.first) {
        status.showMessage("Unsaved changes are kept in " + shownName(outcome.path),
                           EditorStatus::MessageSeconds * 2.f);
    } else if (outcome.kind == Kind::Failed) {
        if (outcome.first)
            std::cerr << "Could not keep unsaved changes in " << outcome.path << ": " << outcome.error
                      << "\n";
        status.showMessage(
            "Could not keep unsaved changes in " + shownName(outcome.path) + ": " + outcome.error,
            FailureSeconds);
    }
}

void LevelFiles::offerRecovery() {
    const std::string& file = session.filePath;
    // Nothing is offered while another offer waits, after this file's offer was answered, or when
    // the recovery file comes from this run, whose changes undo can reach.
    if (offer || answered.count(file) || recovery.wrote(file)) return;
    const std::string path = recovery::pathFor(file);
    std::error_code error;
    // A recovery file that is not newer than its level is passed over without a word.
    if (!std::filesystem::exists(platform::toPath(path), error) || !recovery::newerThanLevel(path)) return;
    LevelFile level;
    std::string why;
    // Read in full before the offer is made, so that R is not offered for a file that cannot be
    // used.
    if (!recovery::read(path, level, why)) {
        answered.insert(file);  // said once; the file stays for the designer to look at
        std::cerr << "Recovery file \"" << path << "\" refused: " << why << "\n";
        status.showMessage("Recovery file " + shownName(path) + " refused: " + why, FailureSeconds);
        return;
    }
    session.endStroke();
    // The time text also serves as the mark that an offer is up: onDialogKey() tests it, and
    // resetting it ends the offer.
    offer = writtenAt(path);
    status.showMessage(
        "Unsaved changes to " + shownName(file) + " from " + *offer + " \u2014 R restores them, X discards",
        Until);
}

bool LevelFiles::restoreRecovery() {
    const std::string path = recovery::pathFor(session.filePath);
    offer.reset();
    // Marked as answered before the read, so a failed restore does not bring the offer back.
    answered.insert(session.filePath);
    LevelFile level;
    std::string why;
    // Read again, because offerRecovery() checked the file without keeping its level, and it may
    // have changed since.
    if (!recovery::read(path, level, why)) {
        std::cerr << "Recovery file \"" << path << "\" refused: " << why << "\n";
        status.showMessage("Could not restore " + shownName(path) + ": " + why, FailureSeconds);
        return false;
    }
    // Committed without markSaved(), unlike a load: the level's own file does not hold these
    // changes, so they still have to be saved.
    session.commit(stepTo(level, EditKind::Restore));
    status.showMessage(
        "Restored the unsaved changes to " + shownName(session.filePath) + " from " + writtenAt(path),
        EditorStatus::MessageSeconds * 2.f);
    return true;
}

void LevelFiles::discardRecovery() {
    offer.reset();
    // The answer counts even if the file cannot be removed, so the question is not repeated.
    answered.insert(session.filePath);
    const RecoveryKeeper::Outcome dropped = recovery.drop(session.filePath);
    status.showMessage(dropped.kind == RecoveryKeeper::Outcome::Kind::Removed
                           ? "Discarded the unsaved changes to " + shownName(session.filePath)
                           : "Could not discard " + shownName(dropped.path),
                       EditorStatus::MessageSeconds);
}
