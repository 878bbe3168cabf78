#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "app/editor/EditStep.h"

// The editor's undo and redo list: the newest `limit` steps, and the steps undone since
// the last new edit. Knows nothing of the level; the editor applies the steps it returns.
class EditHistory {
public:
    static constexpr std::size_t DefaultLimit = 256;

    // Adds a step as the newest (an empty one is ignored); drops every step that could be
    // redone, and the oldest step beyond `limit`.
    void record(EditStep step);
    // The step to revert, now counted as undone; null when there is none.
    const EditStep* undo();
    // The step to apply again; null when nothing was undone since the last edit.
    const EditStep* redo();
    void clear();

    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < steps.size(); }
    std::size_t undoSteps() const { return done; }
    std::size_t redoSteps() const { return steps.size() - done; }
    // Heap bytes held by the steps and their numbers.
    std::size_t bytes() const;
    // Names the level as the applied steps left it: equal positions, the same level. A new
    // edit after undoing never gives back a position seen before.
    std::uint64_t position() const { return done > 0 ? serials[done - 1] : base; }

    std::size_t limit = DefaultLimit;

private:
    std::deque<EditStep> steps;         // oldest first
    std::size_t done = 0;               // steps[0, done) are applied, the rest undone
    std::deque<std::uint64_t> serials;  // each step's number, parallel to steps
    std::uint64_t base = 0;             // the position before steps[0]
    std::uint64_t lastSerial = 0;
};
