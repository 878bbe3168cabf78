#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/FixedStep.h"
#include "world/PlayInput.h"

class LevelFile;
class SFile;

// A run of play as data: the level it was played on and the input record of every update,
// run-length encoded. The file is little-endian, with no padding:
//   4 bytes   magic "QVRP"
//   int32     version (1)
//   8 bytes   FNV-1a 64 hash of the level's bytes as the level file writes them
//   int32     step length, microseconds (the game's fixed step)
//   int32     steps: updates recorded, 0 to MaxSteps
//   int32     runs that follow, 0 to steps
//   per run   one byte of input bits (InputBits), then its length in steps, at least 1, as
//             an unsigned LEB128 of at most 5 bytes
// The runs add up to exactly `steps`, and the file ends with the last run. A 3-minute run
// of held keys is a few hundred runs of 2 or 3 bytes.
struct Replay {
    static constexpr char Magic[4] = {'Q', 'V', 'R', 'P'};
    static constexpr std::int32_t Version = 1;
    static constexpr std::uint32_t HeaderBytes = 28;
    // A day of play at the fixed step; a recording keeps no more.
    static constexpr std::uint32_t MaxSteps = 24u * 60u * 60u * 60u;

    // Bits of a run's input byte; the eighth is never set.
    enum InputBits : std::uint8_t {
        Left = 1,
        Right = 2,
        Up = 4,
        Down = 8,
        Jump = 16,
        Pause = 32,
        Slow = 64,
    };
    static std::uint8_t bitsOf(const PlayInput& input);
    static PlayInput inputOf(std::uint8_t bits);

    // `steps` updates with the same input.
    struct Run {
        std::uint8_t bits = 0;
        std::uint32_t steps = 0;
    };

    // One more update's input; nothing once MaxSteps are held.
    void append(const PlayInput& input);
    // The file's bytes.
    std::string write() const;
    // Reads an opened file from its start. False, with why in `error` (one line, no file
    // name), for a file that breaks any rule above; this replay is then left empty.
    bool read(SFile& file, std::string& error);

    std::uint64_t levelHash = 0;
    std::int32_t stepMicroseconds = FixedStepMicroseconds;
    std::uint32_t steps = 0;
    std::vector<Run> runs;
};

// The hash a replay names its level by: FNV-1a 64 over the bytes LevelFile::write makes,
// so a level file and the Tiled map it came from hash alike, and any edit changes it.
std::uint64_t levelHash(const LevelFile& level);

// Reads the replay file at `path`, then checks that it can be played on the level read
// from `levelPath` at the game's step. False, with one line in `error` naming what is wrong
// (the files' own names included), for a file that cannot be read or is not a replay, a
// replay of another level or of an edited one, or one of another step length.
bool readReplayFor(const std::string& path, const LevelFile& level, const std::string& levelPath,
                   Replay& replay, std::string& error);

// Replaces the file at `path` with the replay's bytes, as a level is saved (written beside
// it, then renamed over it). False, with the C library's words in `error`, when it fails.
bool saveReplay(const Replay& replay, const std::string& path, std::string& error);

// Walks a replay's updates in order, one input record at a time.
class ReplayCursor {
public:
    explicit ReplayCursor(const Replay& source) : replay(&source) {}
    // The next update's input, or false when the replay has run out.
    bool next(PlayInput& input);
    std::uint32_t stepsPlayed() const { return played; }

private:
    const Replay* replay;  // borrowed; must outlive the cursor
    std::size_t run = 0;
    std::uint32_t withinRun = 0;
    std::uint32_t played = 0;
};
