#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/level/LevelFile.h"
#include "support/BackgroundWriter.h"

class World;

// Keeps the edited level's unsaved changes in its recovery file (RecoveryFile.h) so that no
// ending of the process loses them: written at most DelaySeconds after a change the file
// does not hold yet (one write for a burst of changes, none while nothing changes), at once
// before the level is played, another is opened or the process ends, and removed once the
// level file holds the level again. The writes (flushed to the disk, as a save is) run on a
// thread of their own, so a frame never waits for the disk but at those "at once" moments.
// Knows nothing of the screen: the editor says what each call did (Outcome).
class RecoveryKeeper {
public:
    // Seconds a change may wait unwritten: the most a killed process loses.
    static constexpr double DelaySeconds = 1.5;
    // What a call found finished, or did.
    struct Outcome {
        enum class Kind { None, Wrote, Failed, Removed };
        Kind kind = Kind::None;
        bool first = false;  // the first write for this level in this run, the first failure of a run
                             // of them, or a write after failures
        std::string path;    // the recovery file
        std::string error;   // why a write failed
    };

    RecoveryKeeper();

    // One editor update on `world`, the level as a save to `levelPath` would write it now;
    // unsaved: the level file does not hold it. Starts a write once a change has waited
    // DelaySeconds; says what the writes started before have done.
    Outcome follow(const std::string& levelPath, bool unsaved, const World& world);
    // Writes now whatever is not written yet, and waits for every write to be done.
    Outcome keepNow(const std::string& levelPath, bool unsaved, const World& world);
    // The level file holds the level again (saved, or undone back to what it holds): the
    // recovery file goes, once the writes started before are done.
    Outcome drop(const std::string& levelPath);
    // Whether this keeper has written (or started to write) the level's recovery file in
    // this run.
    bool wrote(const std::string& levelPath) const { return wrotePaths.count(levelPath) > 0; }

    BackgroundWriter files;         // replaceFileContents unless a test sets another writer
    std::function<double()> clock;  // seconds, steadily rising; the steady clock unless a test sets one

private:
    void write(const std::string& levelPath, double now);
    // What the writes finished since the last look have done; the latest, when several.
    Outcome collect();

    std::string pendingPath;             // the level the waiting change belongs to
    std::optional<double> pendingSince;  // when the oldest change not yet written was seen
    std::string writtenPath;             // the level whose recovery file holds `written`
    LevelFile written;
    LevelFile scratch;         // the level as it stands, taken again each time it is looked at
    double lastWriteAt = 0.0;  // when the latest write was started
    bool failing = false;
    std::set<std::string> wrotePaths;  // asked to be written
    std::set<std::string> toldPaths;   // written, and the editor told
};
