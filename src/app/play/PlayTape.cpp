/*
 * Holds one run's input, filled by add() while recording or emptied through a cursor by next()
 * while replaying. Either start call resets the tape and reopens it; finish() closes it.
 */
#include "app/play/PlayTape.h"

#include <iostream>
#include <utility>

void PlayTape::startRecording(const std::string& file, std::uint64_t levelHash) {
    tapeMode = Mode::Record;
    tape = Replay();
    tape.levelHash = levelHash;
    path = file;
    finished = false;
}

void PlayTape::startReplay(Replay run) {
    tapeMode = Mode::Replay;
    tape = std::move(run);
    // Made anew after the move, so that it starts at the first record of the new run.
    cursor = ReplayCursor(tape);
    finished = false;
}

std::uint32_t PlayTape::steps() const {
    return tapeMode == Mode::Replay ? cursor.stepsPlayed() : tape.steps;
}

void PlayTape::add(const PlayInput& input) {
    if (tapeMode == Mode::Record && !finished) tape.append(input);
}

PlayTape::Next PlayTape::next(PlayInput& input) {
    input = PlayInput();
    if (tapeMode != Mode::Replay || watchPaused) return Next::Hold;
    // With SlowEvery at 5, four calls hold and the fifth hands out a record.
    if (watchSlow && ++slowPhase < SlowEvery) return Next::Hold;
    slowPhase = 0;
    return cursor.next(input) ? Next::Step : Next::RunOut;
}

bool PlayTape::finish(const ReplayEnd& end) {
    if (tapeMode == Mode::Off || finished) return true;
    // Set before saving, so a failed write is not tried again by a second call.
    finished = true;
    std::cout << (tapeMode == Mode::Replay ? "replay: " : "recorded: ") << describe(end) << "\n";
    if (tapeMode != Mode::Record) return true;
    std::string error;
    if (!saveReplay(tape, path, error)) {
        std::cerr << "Could not save " << path << ": " << error << "\n";
        return false;
    }
    std::cout << "Saved " << path << " (" << tape.write().size() << " bytes)\n";
    return true;
}
