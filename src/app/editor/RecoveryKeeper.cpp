#include "app/editor/RecoveryKeeper.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/level/LevelStore.h"
#include "app/level/RecoveryFile.h"
#include "support/AtomicFile.h"
#include "support/platform/Files.h"

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RecoveryKeeper::RecoveryKeeper() : files(replaceFileContents), clock(steadySeconds) {}

RecoveryKeeper::Outcome RecoveryKeeper::follow(const std::string& levelPath, bool unsaved,
                                               const World& world) {
    const Outcome finished = collect();
    if (!unsaved) {
        pendingSince.reset();
        return finished;
    }
    if (levelPath != pendingPath) {
        pendingPath = levelPath;
        pendingSince.reset();
    }
    const double now = clock();
    // A change is waiting its time: nothing to look at until then.
    if (pendingSince && now - *pendingSince < DelaySeconds) return finished;
    levelInto(world, scratch);
    if (levelPath == writtenPath && scratch == written) {
        pendingSince.reset();
        return finished;
    }
    if (!pendingSince) {
        pendingSince = now;
        return finished;
    }
    write(levelPath, now);
    const Outcome started = collect();  // done already when the writes run inline
    return started.kind != Outcome::Kind::None ? started : finished;
}

RecoveryKeeper::Outcome RecoveryKeeper::keepNow(const std::string& levelPath, bool unsaved,
                                                const World& world) {
    if (unsaved) {
        levelInto(world, scratch);
        if (levelPath != writtenPath || scratch != written) write(levelPath, clock());
    }
    files.finish();
    return collect();
}

void RecoveryKeeper::write(const std::string& levelPath, double now) {
    files.write(recovery::pathFor(levelPath), recovery::bytesOf(scratch, recovery::fileNameOf(levelPath)));
    // Taken as written; a failure, when it comes back, asks for the write again.
    wrotePaths.insert(levelPath);
    writtenPath = levelPath;
    written = scratch;
    pendingSince.reset();
    lastWriteAt = now;
}

RecoveryKeeper::Outcome RecoveryKeeper::collect() {
    Outcome outcome;
    for (BackgroundWriter::Done& done : files.takeDone()) {
        const std::string levelPath = recovery::levelPathOf(done.path);
        outcome.path = std::move(done.path);
        if (done.ok) {
            outcome.kind = Outcome::Kind::Wrote;
            outcome.first = toldPaths.insert(levelPath).second || failing;
            outcome.error.clear();
            failing = false;
            continue;
        }
        outcome.kind = Outcome::Kind::Failed;
        outcome.error = done.error.empty() ? "the file could not be written" : std::move(done.error);
        outcome.first = !failing;
        failing = true;
        // Tried again once the delay has passed, not every frame.
        if (levelPath == writtenPath) writtenPath.clear();
        pendingPath = levelPath;
        pendingSince = lastWriteAt;
    }
    return outcome;
}

RecoveryKeeper::Outcome RecoveryKeeper::drop(const std::string& levelPath) {
    files.finish();  // a write still going would bring the file back
    collect();
    if (levelPath == pendingPath) pendingSince.reset();
    if (levelPath == writtenPath) writtenPath.clear();
    Outcome outcome;
    outcome.path = recovery::pathFor(levelPath);
    std::error_code error;
    // Only a file is removed: whatever else stands under the name is not ours. A file that
    // cannot be removed is left: it is older than the level saved, or holds the level as its
    // file does, so offering it again loses nothing.
    const auto type = std::filesystem::symlink_status(platform::toPath(outcome.path), error).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
        return outcome;
    if (std::filesystem::remove(platform::toPath(outcome.path), error)) outcome.kind = Outcome::Kind::Removed;
    return outcome;
}
