#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"

// One tile of an edit: its cell (x + columns * y) and the kinds before and after.
struct TileChange {
    std::uint32_t cell = 0;
    std::uint8_t before = 0;
    std::uint8_t after = 0;
};

// An entity other than the player put into (added) or taken out of the level, at an index
// of the playing state's entity list. The record names the entity: undoing an addition
// takes out the entity of that type standing at that position.
struct EntityChange {
    bool added = false;
    std::uint32_t index = 0;
    LevelRecord record;
};

// What the designer did, for the message of its undo or redo.
enum class EditKind : std::uint8_t {
    Stroke,
    Hatman,
    Removal,
    PlayerMove,
    Load,
    Fill,
    Rectangle,
    Cut,
    Paste,
    Flip,
    Restore  // unsaved changes of an earlier run taken back from the recovery file
};

// One undoable edit: only what changed, never a copy of the level.
struct EditStep {
    EditKind kind = EditKind::Stroke;
    std::vector<TileChange> tiles;
    std::vector<EntityChange> entities;  // applied in order; undone in reverse
    bool movesPlayer = false;
    glm::vec2 playerBefore{0.f, 0.f};
    glm::vec2 playerAfter{0.f, 0.f};
    std::uint32_t columns = 0, rows = 0;  // a cut, paste or flip: the region's size in cells
    // A load: the level file the editor worked on before and after it, so undoing the load
    // gives the old file back as the one S saves to.
    std::string fileBefore, fileAfter;

    bool empty() const {
        return tiles.empty() && entities.empty() && !movesPlayer && fileBefore == fileAfter;
    }
    // Heap bytes held, for the memory figure.
    std::size_t bytes() const;
    // What the step did, as "Undid: " or "Redid: " go on: "stroke of 12 tiles".
    std::string describe() const;
};

// "1 tile", "12 tiles": how the editor's messages count tiles.
std::string tileCount(std::size_t count);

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
