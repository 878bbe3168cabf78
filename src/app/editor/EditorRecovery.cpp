// Unsaved work kept past the process: the recovery file followed while editing, brought up
// to date before play and before the end, and offered back after an ending that left one.
#include <SFML/Window/Keyboard.hpp>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/editor/LevelEditor.h"
#include "app/level/RecoveryFile.h"
#include "support/platform/Files.h"

namespace {

// Keeps unsaved edits in a recovery file and asks what to do with one that was left behind.
// offerRecovery sets offer, and recoveryKey passes the answer to restoreRecovery or
// discardRecovery. Both clear offer and put the path in answered, which stops offerRecovery from
// asking about it again. A restore runs through replaceLevel and recordEdit, as a load does, so it
// can be undone.
constexpr float FailureSeconds = 5.f;
constexpr float Until = -1.f;  // a message that stays until the next one

std::string shownName(const std::string& path) {
    return recovery::fileNameOf(path);
}

// "14:32": when the file at `path` was written.
std::string writtenAt(const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(platform::toPath(path), error);
    return recovery::timeText(recovery::timeOf(written), std::time(nullptr));
}

}  // namespace

void LevelEditor::keepUnsavedWork() {
    // The keeper is called with or without unsaved work and learns which from the flag; openLevel
    // passes true because it has already checked.
    if (!watch.active()) showRecovery(recovery.keepNow(filePath, unsaved(), world));
}

void LevelEditor::showRecovery(const RecoveryKeeper::Outcome& outcome) {
    using Kind = RecoveryKeeper::Outcome::Kind;
    // Only an outcome marked first is announced, so repeated writes do not keep taking over the
    // status line. A failure is shown each time but logged only the first time.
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

void LevelEditor::offerRecovery() {
    if (offer || answered.count(filePath) || recovery.wrote(filePath)) return;
    const std::string path = recovery::pathFor(filePath);
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as having no file
    // instead of throwing.
    if (!std::filesystem::exists(platform::toPath(path), error) || !recovery::newerThanLevel(path)) return;
    LevelFile level;
    std::string why;
    // Read here only to see that it can be restored before asking. The level is thrown away, and
    // restoreRecovery reads the file again.
    if (!recovery::read(path, level, why)) {
        answered.insert(filePath);  // said once; the file stays for the designer to look at
        std::cerr << "Recovery file \"" << path << "\" refused: " << why << "\n";
        status.showMessage("Recovery file " + shownName(path) + " refused: " + why, FailureSeconds);
        return;
    }
    if (stroking) endStroke();
    buttonsHeldOver = true;
    offer = RecoveryOffer{filePath, writtenAt(path)};
    status.showMessage("Unsaved changes to " + shownName(filePath) + " from " + offer->when +
                           " \u2014 R restores them, X discards",
                       Until);
}

void LevelEditor::recoveryKey(int code) {
    if (code == sf::Keyboard::R)
        restoreRecovery();
    else if (code == sf::Keyboard::X)
        discardRecovery();
}

bool LevelEditor::restoreRecovery() {
    if (stroking) endStroke();
    const std::string path = recovery::pathFor(filePath);
    // Both are set before the read, so a file that fails now is not offered a second time.
    offer.reset();
    answered.insert(filePath);
    LevelFile level;
    std::string why;
    if (!recovery::read(path, level, why)) {
        std::cerr << "Recovery file \"" << path << "\" refused: " << why << "\n";
        status.showMessage("Could not restore " + shownName(path) + ": " + why, FailureSeconds);
        return false;
    }
    // savedPositions is left alone, unlike in openLevel: restored work is still unsaved. The
    // recovery file is not dropped here either; a successful saveLevel does that.
    recordEdit(replaceLevel(level, EditKind::Restore));
    status.showMessage("Restored the unsaved changes to " + shownName(filePath) + " from " + writtenAt(path),
                       EditorStatus::MessageSeconds * 2.f);
    return true;
}

void LevelEditor::discardRecovery() {
    offer.reset();
    answered.insert(filePath);
    // The world and the history are not touched: only the file goes, and undo does not bring it
    // back.
    const RecoveryKeeper::Outcome dropped = recovery.drop(filePath);
    status.showMessage(dropped.kind == RecoveryKeeper::Outcome::Kind::Removed
                           ? "Discarded the unsaved changes to " + shownName(filePath)
                           : "Could not discard " + shownName(dropped.path),
                       EditorStatus::MessageSeconds);
}
