#pragma once

#include <cstddef>
#include <cstdint>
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

// An entity other than the player put into (added) or taken out of the level. The world's id
// names it (World::newEntityId for one the edit adds), so a step finds it however play or
// other steps have moved the walk; the index is its place in the walk, where undoing its
// removal puts it back, so the level's records keep their order.
struct EntityChange {
    bool added = false;
    std::uint32_t id = 0;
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
    Restore,  // unsaved changes of an earlier run taken back from the recovery file
    NewLevel  // Ctrl+N: the level replaced by a new one, not named yet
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
