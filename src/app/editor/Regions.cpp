/*
 * Runs selection, copy, cut, paste and flip on one shared `RegionState`. The select tool writes
 * the selection; copying puts a region on the clipboard and keeps a copy in `state.copied`;
 * `startPaste` picks one of the two and waits until `place` commits it. Cut, paste and flip all
 * build their edit with `placeRegion` and pass it through `commit`. The overlay sees the
 * selection, paste flag and cursor cell only when `show` copies them over.
 */
#include "app/editor/Regions.h"

#include <string>
#include <utility>

#include "app/FixedKeys.h"
#include "app/editor/EditSession.h"
#include "app/editor/EditorStatus.h"
#include "scene/GTileMap.h"
#include "ui/SClipboard.h"
#include "world/World.h"

namespace {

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

Regions::Regions(ToolContext& toolContext, const GTileMap& shown) : context(toolContext), tilesShown(shown) {}

void Regions::SelectTool::press(const ToolPoint& at) {
    RegionState& r = regions.state;
    r.selecting = true;
    // The anchor is kept uncut, so a drag may begin outside the level: from (-2, 1) to (3, 4)
    // selects columns 0 to 3 and rows 1 to 4.
    r.anchor = at.cell;
    r.selection = cellsBetween(at.cell, at.cell);
}

void Regions::SelectTool::drag(const ToolPoint& at) {
    RegionState& r = regions.state;
    r.selection = cellsBetween(r.anchor, at.cell);
    if (r.selection.empty()) return;
    // Said while the drag goes on, so the size is seen before letting go.
    const std::string text = regionSizeText(r.selection.size().x, r.selection.size().y);
    // Comparing with the message on display avoids setting the same text again while the size
    // stands still.
    if (context.status.messageText() != text) context.status.showMessage(text, -1.f);
}

void Regions::SelectTool::release(const ToolPoint& at) {
    RegionState& r = regions.state;
    // Computed once more from the release point, which may differ from that of the last drag.
    r.selection = cellsBetween(r.anchor, at.cell);
    // Cleared before the empty test, so a drag that ends outside the level does not leave the
    // state stuck in selecting.
    r.selecting = false;
    if (r.selection.empty()) {
        context.refuseOutside("nothing selected");
        return;
    }
    context.status.showMessage("Selected " + regionSizeText(r.selection.size().x, r.selection.size().y) +
                                   ": " + keyFor(KeyAction::Copy) + " copy, " + keyFor(KeyAction::Cut) +
                                   " cut, " + keyFor(KeyAction::Flip) + " flip",
                               EditorStatus::MessageSeconds);
}

// A waiting paste goes first and leaves the selection alone, so with both present it takes two
// calls to clear everything.
bool Regions::cancel() {
    if (state.pasting) {
        state.pasting = false;
        context.status.showMessage("Paste cancelled", EditorStatus::MessageSeconds);
        return true;
    }
    if (state.selection.empty() && !state.selecting) return false;
    state.selection = CellRect();
    state.selecting = false;
    context.status.showMessage("Selection cleared", EditorStatus::MessageSeconds);
    return true;
}

void Regions::copySelection(bool cut) {
    EditorStatus& status = context.status;
    const CellRect cells = state.selection;
    if (cells.empty() || state.selecting) {
        status.showMessage(
            "Nothing selected: drag with the select tool (" + keyFor(KeyAction::SelectTool) + ")",
            EditorStatus::MessageSeconds);
        return;
    }
    const World& world = context.session.level.world();
    LevelRegion region = copyRegion(world, cells);
    // Checked before the clipboard and `state.copied` are touched, so a refused copy leaves the
    // previous one available.
    if (region.entities.size() > LevelRegion::MaxEntities) {
        status.showMessage(
            "Not copied: more than " + entitiesText(LevelRegion::MaxEntities) + " in the selection",
            EditorStatus::MessageSeconds);
        return;
    }
    clipboard.set(region.toText());
    const std::string what = sizeOf(region) + " and " + entitiesText(region.entities.size());
    if (cut) {
        // A cut lays a region of the same size made of empty tiles. Passing `cells` as the cleared
        // area also takes out the entities there; the hole has none of its own, so no new ids are
        // drawn.
        LevelRegion hole;
        hole.columns = region.columns;
        hole.rows = region.rows;
        hole.tiles.assign(region.tiles.size(), TileEmpty);
        commit(placeRegion(
                   world, hole, cells.min, [this] { return context.session.level.newEntityId(); }, cells),
               EditKind::Cut, region);
        status.showMessage("Cut " + what, EditorStatus::MessageSeconds);
    } else {
        status.showMessage("Copied " + what, EditorStatus::MessageSeconds);
    }
    // Moved last, since the clipboard text, the message and the cut's commit all read `region`
    // first.
    state.copied = std::move(region);
}

void Regions::startPaste() {
    const std::string text = clipboard.get();
    LevelRegion fromClipboard;
    std::string error;
    std::string what = "Pasting ";
    // The clipboard has priority over the last copy, so a region put there from elsewhere can be
    // pasted. The last copy is used only when the clipboard text does not parse.
    if (LevelRegion::fromText(text, fromClipboard, error)) {
        state.paste = std::move(fromClipboard);
    } else {
        std::string refusal = "The clipboard holds no level region";
        // Text that starts as ours but breaks a rule says where, for a hand-edited snippet.
        if (text.compare(0, std::char_traits<char>::length(LevelRegion::Header), LevelRegion::Header) == 0)
            refusal += " (" + error + ")";
        if (state.copied.empty()) {
            context.status.showMessage(refusal, EditorStatus::MessageSeconds);
            return;
        }
        // Copied, not moved, so the same region can serve as the fallback again.
        state.paste = state.copied;
        what = refusal + "; pasting the last copy, ";
    }
    state.pasting = true;
    overlay.setPreview(state.paste, tilesShown.tileSprites);
    context.status.showMessage(what + sizeOf(state.paste) + ": click to place, " + keyFor(KeyAction::Flip) +
                                   " flips, Escape cancels",
                               -1.f);
}

void Regions::place(glm::ivec2 corner) {
    const World& world = context.session.level.world();
    RegionPlacement placed =
        placeRegion(world, state.paste, corner, [this] { return context.session.level.newEntityId(); });
    // Equal counts mean that not one cell landed inside: a 4 by 3 region is refused when all 12
    // are outside, but placed when 11 are.
    if (static_cast<std::uint32_t>(placed.cellsOutside) == state.paste.columns * state.paste.rows) {
        context.refuseOutside("nothing pasted");  // the preview stays for a click inside
        return;
    }
    const std::string left = outsideText(placed.cellsOutside, placed.entitiesOutside);
    // No cleared area was passed above, so entities already under the paste stay, unlike in a cut
    // or a flip.
    commit(std::move(placed), EditKind::Paste, state.paste);
    context.status.showMessage("Pasted " + sizeOf(state.paste) + left, EditorStatus::MessageSeconds);
    state.pasting = false;
}

// Flips the waiting paste if there is one, which changes no level data; otherwise it flips the
// selected cells in the level as one edit.
void Regions::flip() {
    if (state.pasting) {
        state.paste = state.paste.mirrored();
        // The overlay holds its own copy of the region, so it has to be given the mirrored one.
        overlay.setPreview(state.paste, tilesShown.tileSprites);
        context.status.showMessage(
            "Pasting " + sizeOf(state.paste) + ", flipped: click to place, Escape cancels", -1.f);
        return;
    }
    if (state.selection.empty() || state.selecting) {
        context.status.showMessage("Nothing to flip: select cells or paste first",
                                   EditorStatus::MessageSeconds);
        return;
    }
    const World& world = context.session.level.world();
    const LevelRegion flipped = copyRegion(world, state.selection).mirrored();
    // The mirror image goes back on the same cells. Clearing them takes the old entities out;
    // without that each would stay beside its mirrored copy.
    commit(placeRegion(
               world, flipped, state.selection.min, [this] { return context.session.level.newEntityId(); },
               state.selection),
           EditKind::Flip, flipped);
    context.status.showMessage("Flipped " + sizeOf(flipped), EditorStatus::MessageSeconds);
}

// Stamps the step with its kind and the region's full size, including cells that fell outside the
// level, before handing it to the session.
void Regions::commit(RegionPlacement placed, EditKind kind, const LevelRegion& region) {
    EditStep& step = placed.step;
    step.kind = kind;
    step.columns = region.columns;
    step.rows = region.rows;
    context.session.commit(std::move(step));
}

void Regions::show(const EditorView& view, glm::ivec2 cursorCell) {
    overlay.view = view;
    overlay.selection = state.selection;
    overlay.previewShown = state.pasting;
    overlay.previewCorner = cursorCell;
    overlay.visible = true;
}
