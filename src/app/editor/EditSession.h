#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/editor/EditHistory.h"
#include "app/editor/LevelEdit.h"
#include "app/level/LevelFile.h"

class World;

// The edited level as a document: the one edit path (LevelEdit), the undo history, the
// stroke being painted, the level file the editor works on and what each file holds.
// Every change goes through commit (or a stroke, or undo and redo), which tells the
// listeners: the route check forgets its answer that way.
class EditSession {
public:
    explicit EditSession(World& world) : level(world) {}

    // Closes an open stroke, applies `step` and records it as the newest edit; nothing for
    // an empty step.
    void commit(EditStep step);
    // The stroke being painted: `kind` on `cell` (x + columns * y), laid at once; each cell
    // is recorded once however often the stroke passes it. The first call opens the stroke.
    void stroke(std::uint32_t cell, std::uint8_t kind);
    bool stroking() const { return strokeOpen; }
    // Records the open stroke as one edit (nothing when it changed nothing).
    void endStroke();
    // Jane dragged: moved to `to` at once; the drag is recorded as one edit at its end
    // (nothing when she ends where she began).
    void dragPlayer(glm::vec2 to);
    void endPlayerDrag();
    // Undoes or redoes one step (an open stroke is recorded first). The step, or null when
    // there is none; undoing a load gives back the file it replaced.
    const EditStep* undo() { return travel(false); }
    const EditStep* redo() { return travel(true); }

    // The level has changes its file (filePath), as last saved or loaded, does not hold.
    bool unsaved() const;
    // filePath's file holds the level as it is now (just saved or loaded).
    void markSaved() { savedPositions[filePath] = history.position(); }

    LevelEdit level;
    EditHistory history;
    std::string filePath = LevelFile::Path;  // the level file L loads and S saves
    // Told after every change of the level (an edit, an undo, a redo, a stroke's end).
    std::vector<std::function<void()>> listeners;

private:
    const EditStep* travel(bool forward);
    void changed();
    // The history's position at which the level was as `path` holds it; 0, the start, for
    // the file the editor began on.
    std::uint64_t savedPositionOf(const std::string& path) const;

    bool dragOpen = false;
    glm::vec2 dragFrom{0.f, 0.f};  // where Jane stood when the drag began
    bool strokeOpen = false;
    EditStep openStroke;
    // Per cell: the index of its change in the open stroke, -1 when it has none.
    std::vector<std::int32_t> strokeSlot;
    std::map<std::string, std::uint64_t> savedPositions;
};
