// Regions of the level: selecting with the select tool, copy, cut, paste and flip.
#include <string>
#include <utility>

#include "app/editor/CellLine.h"
#include "app/editor/LevelEditor.h"
#include "scene/GTileMap.h"
#include "ui/SClipboard.h"
#include "world/World.h"

namespace {

// Drives region edits from the mouse button and the editor's keys. regionButton turns a drag into
// a selection and a click into a placed paste, while copySelection, startPaste and flipRegion work
// on the selection, the last copy and the pending paste, all kept in regions. A cut, a placed
// paste and a flipped selection take the same path: placeRegion builds a step, and commitRegion
// applies and records it. Pending removals are flushed before the world is read, because steps
// name entities by list index.
std::string sizeOf(const LevelRegion& region) {
    return regionSizeText(region.columns, region.rows);
}

std::string entitiesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entity" : " entities");
}

// " (3 cells and 1 entity outside the level left out)", or nothing when all of it fit.
std::string outsideText(int cells, int entities) {
    if (cells == 0 && entities == 0) return "";
    std::string parts;
    if (cells > 0) parts = std::to_string(cells) + (cells == 1 ? " cell" : " cells");
    if (entities > 0)
        parts += (parts.empty() ? "" : " and ") + entitiesText(static_cast<std::size_t>(entities));
    return " (" + parts + " outside the level left out)";
}

}  // namespace

// Takes the button's current state, not an event, and finds the press by comparing it with
// leftWasDown. True means the button is used up here; false leaves it to the other tools.
bool LevelEditor::regionButton(bool left, glm::vec2 at) {
    RegionState& r = regions;
    const bool pressed = left && !r.leftWasDown;
    r.leftWasDown = left;
    if (!left) r.placingHeld = false;
    if (r.placingHeld) return true;  // the click that placed a paste paints nothing while held
    const glm::ivec2 cell = cellUnder(at);
    // Tested before the paste and the tool, so a drag once begun is followed to its release even
    // if either changes meanwhile.
    if (r.selecting) {
        // Worked out again from the anchor on each call, the release included, so the final cell
        // counts. The result can be empty, and then the release reports that nothing was selected.
        r.selection = cellsBetween(r.anchor, cell);
        if (!left) {
            r.selecting = false;
            if (r.selection.empty())
                refuseOutside("nothing selected");
            else
                status.showMessage("Selected " + regionSizeText(r.selection.size().x, r.selection.size().y) +
                                       ": " + keyFor(KeyAction::Copy) + " copy, " + keyFor(KeyAction::Cut) +
                                       " cut, " + keyFor(KeyAction::Flip) + " flip",
                                   EditorStatus::MessageSeconds);
        } else if (!r.selection.empty()) {
            // Said while the drag goes on, so the size is seen before letting go.
            const std::string text = regionSizeText(r.selection.size().x, r.selection.size().y);
            // Shown only when the text differs, so holding the mouse still does not set the same
            // message again on each call.
            if (status.messageText() != text) status.showMessage(text, -1.f);
        }
        return true;
    }
    if (r.pasting) {
        if (pressed) {
            placePaste(cell);
            r.placingHeld = true;
        }
        return true;  // a press held on from before the paste began paints nothing either
    }
    if (tool != EditorTool::Select) return false;
    if (pressed) {
        r.selecting = true;
        r.anchor = cell;
        r.selection = cellsBetween(cell, cell);
    }
    return true;
}

// Undoes one thing at a time: a pending paste goes first and leaves the selection for the next
// call. False means there was nothing to cancel.
bool LevelEditor::cancelRegion() {
    RegionState& r = regions;
    if (r.pasting) {
        r.pasting = false;
        status.showMessage("Paste cancelled", EditorStatus::MessageSeconds);
        return true;
    }
    if (r.selection.empty() && !r.selecting) return false;
    r.selection = CellRect();
    r.selecting = false;
    status.showMessage("Selection cleared", EditorStatus::MessageSeconds);
    return true;
}

void LevelEditor::copySelection(bool cut) {
    const CellRect cells = regions.selection;
    if (cells.empty() || regions.selecting) {
        status.showMessage(
            "Nothing selected: drag with the select tool (" + keyFor(KeyAction::SelectTool) + ")",
            EditorStatus::MessageSeconds);
        return;
    }
    world.flushPendingRemoval();
    LevelRegion region = copyRegion(world, cells);
    // Checked before the clipboard or the level is touched, so a refused cut removes nothing and
    // the earlier copy remains.
    if (region.entities.size() > LevelRegion::MaxEntities) {
        status.showMessage(
            "Not copied: more than " + entitiesText(LevelRegion::MaxEntities) + " in the selection",
            EditorStatus::MessageSeconds);
        return;
    }
    clipboard.set(region.toText());
    const std::string what = sizeOf(region) + " and " + entitiesText(region.entities.size());
    if (cut) {
        // A cut lays a region of the same size, all TileEmpty and without entities, over the
        // selected cells. The copied region is passed to commitRegion only for its size, which is
        // the same.
        LevelRegion hole;
        hole.columns = region.columns;
        hole.rows = region.rows;
        hole.tiles.assign(region.tiles.size(), TileEmpty);
        commitRegion(placeRegion(world, hole, cells.min, cells), EditKind::Cut, region);
        status.showMessage("Cut " + what, EditorStatus::MessageSeconds);
    } else {
        status.showMessage("Copied " + what, EditorStatus::MessageSeconds);
    }
    // Moved last, since the messages and the cut above still read region. This copy is what
    // startPaste falls back on when the clipboard holds no region.
    regions.copied = std::move(region);
}

void LevelEditor::startPaste() {
    RegionState& r = regions;
    const std::string text = clipboard.get();
    LevelRegion fromClipboard;
    std::string error;
    std::string what = "Pasting ";
    // The clipboard comes before the last copy made here. r.paste is assigned only once a region
    // is found, so a refusal leaves a paste already under way as it was.
    if (LevelRegion::fromText(text, fromClipboard, error)) {
        r.paste = std::move(fromClipboard);
    } else {
        std::string refusal = "The clipboard holds no level region";
        // Text that starts as ours but breaks a rule says where, for a hand-edited snippet.
        if (text.compare(0, std::char_traits<char>::length(LevelRegion::Header), LevelRegion::Header) == 0)
            refusal += " (" + error + ")";
        if (r.copied.empty()) {
            status.showMessage(refusal, EditorStatus::MessageSeconds);
            return;
        }
        // Copied, not moved, so the last copy can be pasted again.
        r.paste = r.copied;
        what = refusal + "; pasting the last copy, ";
    }
    r.pasting = true;
    regionOverlay.setPreview(r.paste, tileView.tileSprites);
    status.showMessage(
        what + sizeOf(r.paste) + ": click to place, " + keyFor(KeyAction::Flip) + " flips, Escape cancels",
        -1.f);
}

void LevelEditor::placePaste(glm::ivec2 corner) {
    RegionState& r = regions;
    world.flushPendingRemoval();  // so list indices name only live entities
    RegionPlacement placed = placeRegion(world, r.paste, corner);
    // Refused only when no cell at all would land in the level: a 3 x 2 region with 6 cells
    // outside is refused, with 5 outside its one remaining cell is placed.
    if (static_cast<std::uint32_t>(placed.cellsOutside) == r.paste.columns * r.paste.rows) {
        refuseOutside("nothing pasted");  // the preview stays for a click inside
        return;
    }
    // Built before placed is moved into commitRegion on the next line.
    const std::string left = outsideText(placed.cellsOutside, placed.entitiesOutside);
    commitRegion(std::move(placed), EditKind::Paste, r.paste);
    status.showMessage("Pasted " + sizeOf(r.paste) + left, EditorStatus::MessageSeconds);
    r.pasting = false;
}

void LevelEditor::flipRegion() {
    RegionState& r = regions;
    if (r.pasting) {
        // Only the pending paste is mirrored. The level, the history and the last copy stay as
        // they are until the click that places it.
        r.paste = r.paste.mirrored();
        regionOverlay.setPreview(r.paste, tileView.tileSprites);
        status.showMessage("Pasting " + sizeOf(r.paste) + ", flipped: click to place, Escape cancels", -1.f);
        return;
    }
    if (r.selection.empty() || r.selecting) {
        status.showMessage("Nothing to flip: select cells or paste first", EditorStatus::MessageSeconds);
        return;
    }
    world.flushPendingRemoval();
    // The cells are read, mirrored and laid back over the same rectangle. The selection is kept,
    // so the flip can be repeated.
    const LevelRegion flipped = copyRegion(world, r.selection).mirrored();
    commitRegion(placeRegion(world, flipped, r.selection.min, r.selection), EditKind::Flip, flipped);
    status.showMessage("Flipped " + sizeOf(flipped), EditorStatus::MessageSeconds);
}

// Expects a placement that is built but not yet applied, and takes it by value so its step can be
// moved into the history. The region only supplies the size noted in the step.
void LevelEditor::commitRegion(RegionPlacement placed, EditKind kind, const LevelRegion& region) {
    EditStep& step = placed.step;
    step.kind = kind;
    step.columns = region.columns;
    step.rows = region.rows;
    if (stroking) endStroke();  // the newer edit comes after it
    apply(step, true);
    recordEdit(std::move(step));
}
