/*
 * Turns a run of play into a compact file and back. append merges equal inputs into runs and write
 * puts them after a fixed header; read takes the same fields in the same order and empties the
 * replay if anything disagrees. readReplayFor then ties the replay to a level by its hash and to
 * the game by its step length. ReplayCursor unfolds the runs into one input per update, undoing
 * with inputOf what append did with bitsOf, so those two must change together.
 */
#include "app/level/Replay.h"

#include <cstring>

#include "app/level/LevelFile.h"
#include "support/AtomicFile.h"
#include "support/SFile.h"

namespace {

// The seven InputBits added up: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127. A new input bit must be added
// here too, or read refuses files that use it.
constexpr std::uint8_t KnownBits = 0x7f;
// Four bytes of 7 bits carry only 28 bits, five carry 35.
constexpr int MaxLengthBytes = 5;  // LEB128 of a 32-bit count

// Writes the low seven bits first and sets the top bit while more bytes follow. For 300 the first
// byte is 44 with the top bit, 0xAC, and the second is 2.
void putLength(std::string& out, std::uint32_t value) {
    do {
        const auto low = static_cast<std::uint8_t>(value & 0x7f);
        value >>= 7;
        out.push_back(static_cast<char>(value ? low | 0x80 : low));
    } while (value);
}

void putInt(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Bytes of `file` left after its cursor.
std::uint32_t left(const SFile& file) {
    // The comparison keeps the unsigned subtraction from wrapping to a huge count if the cursor is
    // past the end.
    return file.getCursor() < file.getLength() ? file.getLength() - file.getCursor() : 0;
}

std::string hex(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right over zeros, so leading zeros stay and two hashes can be compared digit
    // by digit.
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = digits[value & 0xf];
    return out;
}

std::string named(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::uint8_t Replay::bitsOf(const PlayInput& input) {
    return static_cast<std::uint8_t>((input.left ? Left : 0) | (input.right ? Right : 0) |
                                     (input.up ? Up : 0) | (input.down ? Down : 0) | (input.jump ? Jump : 0) |
                                     (input.pause ? Pause : 0) | (input.slow ? Slow : 0));
}

PlayInput Replay::inputOf(std::uint8_t bits) {
    PlayInput input;
    input.left = bits & Left;
    input.right = bits & Right;
    input.up = bits & Up;
    input.down = bits & Down;
    input.jump = bits & Jump;
    input.pause = bits & Pause;
    input.slow = bits & Slow;
    return input;
}

void Replay::append(const PlayInput& input) {
    // The limit is the one read enforces: a recording that went on past it would make a file that
    // read refuses.
    if (steps >= MaxSteps) return;
    const std::uint8_t bits = bitsOf(input);
    // A new run starts at 0 steps because the increment below counts this update in either case.
    // Right, Right, Right+Jump becomes {2, 2} and {18, 1}, with `steps` at 3, so the runs keep
    // adding up to `steps`.
    if (runs.empty() || runs.back().bits != bits) runs.push_back({bits, 0});
    ++runs.back().steps;
    ++steps;
}

std::string Replay::write() const {
    std::string out(Magic, sizeof Magic);
    putInt(out, Version);
    // The low half goes first, so the whole hash lies in the file in little-endian order.
    putInt(out, static_cast<std::uint32_t>(levelHash));
    putInt(out, static_cast<std::uint32_t>(levelHash >> 32));
    putInt(out, static_cast<std::uint32_t>(stepMicroseconds));
    putInt(out, steps);
    putInt(out, static_cast<std::uint32_t>(runs.size()));
    for (const Run& run : runs) {
        out.push_back(static_cast<char>(run.bits));
        putLength(out, run.steps);
    }
    return out;
}

bool Replay::read(SFile& file, std::string& error) {
    *this = Replay();
    // Empties the replay again, as fields may already be filled when a later check fails.
    const auto refuse = [&](std::string why) {
        *this = Replay();
        error = std::move(why);
        return false;
    };
    file.setCursor(0);
    // The magic is checked before the full header length, so a short file of another kind is
    // called not a replay instead of cut short.
    if (file.getLength() < sizeof Magic) return refuse("too short for a replay");
    char magic[sizeof Magic];
    file.readBytes(magic, sizeof magic);
    if (std::memcmp(magic, Magic, sizeof Magic) != 0) return refuse("not a replay (no QVRP at its start)");
    if (file.getLength() < HeaderBytes)
        return refuse("cut short: " + std::to_string(file.getLength()) + " bytes, the header alone is " +
                      std::to_string(HeaderBytes));
    const std::int32_t version = file.readInt();
    if (version != Version)
        return refuse("replay version " + std::to_string(version) + ", this game reads version " +
                      std::to_string(Version));
    // Both halves become unsigned before they are joined; a negative low half would otherwise
    // spread its sign over the high one.
    const auto low = static_cast<std::uint32_t>(file.readInt());
    const auto high = static_cast<std::uint32_t>(file.readInt());
    levelHash = std::uint64_t{high} << 32 | low;
    stepMicroseconds = file.readInt();
    if (stepMicroseconds <= 0)
        return refuse("step length " + std::to_string(stepMicroseconds) + " microseconds");
    const std::int32_t announced = file.readInt();
    const std::int32_t runCount = file.readInt();
    if (announced < 0 || static_cast<std::uint32_t>(announced) > MaxSteps)
        return refuse("step count " + std::to_string(announced) + " out of range (0 to " +
                      std::to_string(MaxSteps) + ")");
    // Each run lasts at least one step, so there cannot be more runs than steps.
    if (runCount < 0 || runCount > announced)
        return refuse(std::to_string(runCount) + " runs announced for " + std::to_string(announced) +
                      " steps");
    // Each run takes two bytes at least: a count past the file's end is cut short, and
    // nothing is reserved for runs the file cannot hold.
    if (static_cast<std::uint64_t>(runCount) * 2 > left(file))
        return refuse("cut short: " + std::to_string(runCount) + " runs announced, room for " +
                      std::to_string(left(file) / 2) + " at most");
    runs.reserve(static_cast<std::size_t>(runCount));

    std::uint64_t total = 0;
    for (std::int32_t i = 0; i < runCount; ++i) {
        const std::string which = "run " + std::to_string(i + 1) + " of " + std::to_string(runCount);
        if (left(file) < 2) return refuse("cut short at " + which);
        Run run;
        run.bits = file.readByte();
        if (run.bits & ~KnownBits) return refuse(which + " holds unknown input bits");
        // 64 bits wide, since five groups of seven bits can exceed 32 bits.
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // The shift goes 0, 7, 14, 21, 28; at 35 five bytes have been used and a sixth is
            // refused before it is read.
            if (shift / 7 == MaxLengthBytes) return refuse(which + ": its length overflows");
            if (left(file) == 0) return refuse("cut short at " + which);
            const std::uint8_t byte = file.readByte();
            // Undoes putLength: 0xAC gives 44, then 2 shifted by 7 adds 256, which makes 300.
            length |= std::uint64_t{byte & 0x7fu} << shift;
            if (!(byte & 0x80)) break;
        }
        if (length == 0) return refuse(which + " is empty");
        total += length;
        // Checked after every run, which also makes the narrowing below lossless: no length that
        // passes exceeds the announced steps, themselves at most MaxSteps.
        if (total > static_cast<std::uint64_t>(announced))
            return refuse("the runs add up to more than the " + std::to_string(announced) +
                          " steps announced");
        run.steps = static_cast<std::uint32_t>(length);
        runs.push_back(run);
    }
    // Only a shortfall can reach this point, as an excess was refused inside the loop.
    if (total != static_cast<std::uint64_t>(announced))
        return refuse("the runs add up to " + std::to_string(total) + " steps, " + std::to_string(announced) +
                      " announced");
    if (left(file) != 0) return refuse(std::to_string(left(file)) + " bytes after the last run");
    steps = static_cast<std::uint32_t>(announced);
    error.clear();
    return true;
}

std::uint64_t levelHash(const LevelFile& level) {
    SFile bytes;
    level.write(bytes);
    // Since the hash is taken over what LevelFile::write makes, a change to that output makes
    // existing replays fail the check in readReplayFor.
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a 64 offset basis
    for (const char c : bytes.view()) {
        // The cast keeps a byte of 0x80 or more from being sign-extended over the whole hash where
        // char is signed. The multiplication wraps at 64 bits, as FNV-1a intends.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;  // FNV-1a 64 prime
    }
    return hash;
}

bool readReplayFor(const std::string& path, const LevelFile& level, const std::string& levelPath,
                   Replay& replay, std::string& error) {
    SFile file;
    // When the file cannot be opened, `replay` keeps what it held; the later refusals leave it
    // empty.
    if (!file.openForReading(path)) {
        error = path + ": " + file.lastError();
        return false;
    }
    std::string why;
    if (!replay.read(file, why)) {
        error = path + ": " + why;
        return false;
    }
    const std::uint64_t want = levelHash(level);
    if (replay.levelHash != want) {
        error = path + ": recorded on another level than " + named(levelPath) +
                ", or on an edited one (level " + hex(replay.levelHash) + ", " + named(levelPath) + " is " +
                hex(want) + ")";
        // Emptied only after the message is built, which still needs the recorded hash.
        replay = Replay();
        return false;
    }
    if (replay.stepMicroseconds != FixedStepMicroseconds) {
        error = path + ": recorded at steps of " + std::to_string(replay.stepMicroseconds) +
                " microseconds, the game steps " + std::to_string(FixedStepMicroseconds) + " microseconds";
        replay = Replay();
        return false;
    }
    error.clear();
    return true;
}

bool saveReplay(const Replay& replay, const std::string& path, std::string& error) {
    if (replaceFileContents(path, replay.write(), error)) return true;
    // Makes sure that a failure comes with some text.
    if (error.empty()) error = "the file could not be written";
    return false;
}

bool ReplayCursor::next(PlayInput& input) {
    // Finished runs are left at the start of the next call, not at the end of this one. A loop
    // rather than a single test also passes over runs of 0 steps, which read refuses but a replay
    // built in memory could hold.
    while (run < replay->runs.size() && withinRun >= replay->runs[run].steps) {
        ++run;
        withinRun = 0;
    }
    // At the end `input` and the count stay untouched, and further calls return false again.
    if (run >= replay->runs.size()) return false;
    input = Replay::inputOf(replay->runs[run].bits);
    ++withinRun;
    ++played;
    return true;
}
