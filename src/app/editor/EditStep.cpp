/*
 * Measures the memory an edit step holds and puts the step into words for the editor's messages.
 */
#include "app/editor/EditStep.h"

#include "app/level/LevelRegion.h"
#include "world/Entity.h"

std::string tileCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " tile" : " tiles");
}

namespace {

// Bytes a string keeps on the heap: none while its characters fit inside it.
std::size_t heapBytes(const std::string& text) {
    // The extra byte is the terminator. Where an empty string has capacity 15, one of capacity 15
    // counts 0 and one of 31 counts 32.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t EditStep::bytes() const {
    // Capacity rather than size, since a vector holds its spare room too.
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
            // Only the first entity decides the wording; the empty check must come first, as
            // front() on an empty vector is undefined.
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
        case EditKind::NewLevel:
            return "new level";
    }
    // The switch has no default, so a compiler that checks switches can warn about a kind added
    // without words. Only a value outside the enumerators gets here.
    return "edit";
}
