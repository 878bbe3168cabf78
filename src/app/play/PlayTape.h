#pragma once

#include <cstdint>
#include <string>

#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"

// A run of play being recorded to a file, or a recorded run played back in place of the
// player's keys. Off, it does nothing: play reads the keyboard and the pad as always.
//
// Recording keeps the input record of every update handed to the world, toggles included,
// and writes the file once play ends. Playing back hands those records out again, one per
// update; the viewer's own pause holds the run, and the viewer's slow motion hands out one
// record every SlowEvery updates, so neither changes what the world steps on.
class PlayTape {
public:
    enum class Mode { Off, Record, Replay };
    // What the next update of a replay does.
    enum class Next { Step, Hold, RunOut };
    static constexpr int SlowEvery = 5;  // a fifth of the speed, as the game's slow motion

    PlayTape() = default;
    // The cursor points into this tape's own replay.
    PlayTape(const PlayTape&) = delete;
    PlayTape& operator=(const PlayTape&) = delete;

    // Records from now on, to be written to `path` for the level hashing to `levelHash`.
    void startRecording(const std::string& path, std::uint64_t levelHash);
    // Plays `replay` back from its first update.
    void startReplay(Replay replay);

    Mode mode() const { return tapeMode; }
    bool recording() const { return tapeMode == Mode::Record; }
    bool replaying() const { return tapeMode == Mode::Replay; }
    // Updates recorded, or played back.
    std::uint32_t steps() const;

    // Recording: one more update's input.
    void add(const PlayInput& input);
    // Replaying: the record of this update (Step), none because the viewer holds the run
    // (Hold), or none left (RunOut).
    Next next(PlayInput& input);

    // Once play has ended: says how on standard output ("replay: " or "recorded: " and
    // describe()'s words) and, when recording, writes the file. A failed write is said on
    // standard error as a failed level save is. False only for a failed write; a second
    // call does nothing.
    bool finish(const ReplayEnd& end);

    bool watchPaused = false;  // the viewer's pause of a replay
    bool watchSlow = false;    // the viewer's slow motion of a replay

private:
    Mode tapeMode = Mode::Off;
    Replay tape;
    ReplayCursor cursor{tape};
    std::string path;
    int slowPhase = 0;  // updates held since the last record handed out in slow motion
    bool finished = false;
};
