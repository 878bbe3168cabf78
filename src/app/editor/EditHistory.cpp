/*
 * Keeps the applied and the undone edits in one list, split by the cursor done: undo and redo only
 * move the cursor and hand out the step it passes, while record cuts off what lies beyond it. A
 * second list gives each step a number, from which position() names the state of the level. Both
 * lists must grow and shrink together.
 */
#include "app/editor/EditHistory.h"

#include <utility>

#include "app/level/LevelRegion.h"
#include "world/Entity.h"

std::string tileCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " tile" : " tiles");
}

namespace {

// Bytes a string keeps on the heap: none while its characters fit inside it.
std::size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t EditStep::bytes() const {
    return sizeof(EditStep) + tiles.capacity() * sizeof(TileChange) +
           entities.capacity() * sizeof(EntityChange) + heapBytes(fileBefore) + heapBytes(fileAfter);
}

std::string EditStep::describe() const {
    switch (kind) {
        case EditKind::Stroke:
            return "stroke of " + tileCount(tiles.size());
        case EditKind::Hatman:
            return "Hatman placed";
        case EditKind::Removal: {
            const bool hatman = !entities.empty() && entities.front().record.typeId == TypeHatman;
            return hatman ? "Hatman removed" : "stink cloud removed";
        }
        case EditKind::PlayerMove:
            return "player moved";
        case EditKind::Load:
            return "level load";
        case EditKind::Fill:
            return "fill of " + tileCount(tiles.size());
        case EditKind::Rectangle:
            return "rectangle of " + tileCount(tiles.size());
        case EditKind::Cut:
            return "cut of " + regionSizeText(columns, rows);
        case EditKind::Paste:
            return "paste of " + regionSizeText(columns, rows);
        case EditKind::Flip:
            return "flip of " + regionSizeText(columns, rows);
        case EditKind::Restore:
            return "restore of unsaved changes";
    }
    return "edit";
}

void EditHistory::record(EditStep step) {
    // Returning before the erase keeps the redo steps when an edit changed nothing.
    if (step.empty()) return;
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(done), steps.end());
    serials.erase(serials.begin() + static_cast<std::ptrdiff_t>(done), serials.end());
    // bytes() counts capacity, so spare room would be held and counted for as long as the step is
    // kept.
    step.tiles.shrink_to_fit();
    step.entities.shrink_to_fit();
    steps.push_back(std::move(step));
    // Numbers are not reused. After steps 1, 2, 3 and one undo, a new edit gets 4, so a file saved
    // at position 3 doesn't match it.
    serials.push_back(++lastSerial);
    while (steps.size() > limit && !steps.empty()) {
        steps.pop_front();
        // The dropped step stays applied to the level, so its number becomes the position before
        // the new front. With a limit of 0 even the new step goes, and position() still gives its
        // number.
        base = serials.front();
        serials.pop_front();
    }
    done = steps.size();
}

const EditStep* EditHistory::undo() {
    if (done == 0) return nullptr;
    // The pointer leads into the deque: use it before the next record or clear, which may destroy
    // or move the step.
    return &steps[--done];
}

const EditStep* EditHistory::redo() {
    if (done >= steps.size()) return nullptr;
    return &steps[done++];
}

void EditHistory::clear() {
    // The level stays as the steps left it, and so does its position.
    base = position();
    steps.clear();
    serials.clear();
    done = 0;
}

std::size_t EditHistory::bytes() const {
    std::size_t total = serials.size() * sizeof(std::uint64_t);
    for (const EditStep& step : steps) total += step.bytes();
    return total;
}
