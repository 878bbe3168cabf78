/*
 * Draws the start of a level, dimmed, behind the title's menu. The constructor loads the sheets
 * once and notes the texture slots they took; show then reads a level into the grid and places the
 * camera, and draw paints the backdrop, tiles and characters from that. After release the slots
 * are gone for good, so a later show can bring back only the backdrop.
 */
#include "app/menus/LevelPreview.h"

#include <algorithm>
#include <glm/common.hpp>

#include "app/Game.h"
#include "app/ScreenLayout.h"
#include "app/level/LevelStore.h"
#include "render/GHandler.h"
#include "world/CameraFollow.h"
#include "world/EPlayer.h"
#include "world/Entity.h"

namespace {

// A sheet's sprite at play's scale, dimmed; an untextured 0 x 0 sprite when the sheet lacks it.
void dimmedCopy(GSprite& into, const GSprite& from, bool centreOrigin) {
    into.copyScaled(from, WorldScale, centreOrigin);
    into.setColour(LevelPreview::Dim, LevelPreview::Dim, LevelPreview::Dim, 1.f);
}

}  // namespace

glm::vec2 titleCamera(glm::vec2 player) {
    const glm::vec2 rest = restingOn(player, WorldView, LevelSize).corner;
    // The menu's column in world pixels of the view, and Jane's half width beside it.
    const float columnLeft = MenuColumnLeft / WorldScale, columnRight = MenuColumnRight / WorldScale;
    const float half = CharacterHalfSize.x;
    // Tries the left side, then the right. Starting at x 200, she gets a corner at 150 and stands
    // 50 into the view; near the level's end the corner is held back, `at` grows, and she may land
    // in the menu's column. A side counts only if her whole width is outside the column.
    for (const float fromLeft : {LevelPreview::ClearOfMenu, WorldView.x - LevelPreview::ClearOfMenu}) {
        const glm::vec2 corner = keepInLevel({player.x - fromLeft, rest.y}, WorldView, LevelSize);
        const float at = player.x - corner.x;  // her centre across the view
        if (at + half <= columnLeft || at - half >= columnRight) return glm::round(corner);
    }
    return glm::round(rest);
}

LevelPreview::LevelPreview() {
    pickMode = 0;
    backdrop.shade = BackdropShade;
    backdrop.ground = &grid;
    backdrop.flat = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    // An image that cannot be loaded only leaves its sprites out here: play reports it and
    // ends the game.
    const std::size_t before = sheets.entries.size();
    sheets.load("Tiles.sprt", false);
    sheets.load("Sprites.sprt", false);
    for (std::size_t i = before; i < sheets.entries.size(); ++i) {
        const int slot = sheets.entries[i].sprite.texSlot;
        // Sprites cut from one image share its slot, so each slot is noted once and later freed
        // once; an invalid slot is not noted at all.
        if (GHandler::validSlot(slot) && std::find(slots.begin(), slots.end(), slot) == slots.end())
            slots.push_back(slot);
    }
    // Sized once to the full level, because show copies the tiles straight into this storage
    // without resizing it.
    grid.resize(LevelColumns, LevelRows);
    // Sized first: a sprite copied as the vector grows would lose its colour.
    tileMap.tileSprites = std::vector<GSprite>(TileKindCount);
    for (int kind = 0; kind < TileKindCount; ++kind)
        dimmedCopy(tileMap.tileSprites[static_cast<std::size_t>(kind)], sheets.find(TileNames[kind]), false);
    dimmedCopy(jane, sheets.find("Jane"), true);
    dimmedCopy(hatman, sheets.find("Hatman"), true);
    dimmedCopy(stink, sheets.find("Stink"), true);
}

LevelPreview::~LevelPreview() {
    release();
}

void LevelPreview::release() {
    for (const int slot : slots) gHandler.freeTextureSlot(slot);
    // Emptying the list lets the destructor call release again without freeing slots that play may
    // have taken since.
    slots.clear();
    levelShown = false;
}

bool LevelPreview::show(const std::string& path) {
    levelShown = false;
    if (!readLevel(path, level).ok) return false;
    std::copy(level.tiles.begin(), level.tiles.end(), grid.tiles.begin());
    camera = titleCamera(level.player);
    // The file was read, so the result is true even without any textures; only the drawing of
    // tiles and characters is held back.
    levelShown = !slots.empty();
    return true;
}

// One sprite serves every record of its type, moved to each position in turn before it is drawn.
void LevelPreview::drawCharacters(GHandler& handler, GSprite& sprite, std::int32_t typeId) const {
    for (const LevelRecord& record : level.records) {
        if (record.typeId != typeId) continue;
        sprite.position = {record.position.x * WorldScale, record.position.y * WorldScale, 0.f};
        sprite.draw(handler);
    }
}

void LevelPreview::draw(GHandler& handler) {
    backdrop.camera = camera;
    backdrop.draw(handler);
    if (!levelShown) return;

    // The backdrop is given the camera itself, so it is drawn before this shift. The shift is
    // undone at the end, or whatever is drawn next would be displaced too.
    const glm::vec2 offset = -camera * WorldScale;
    handler.translate(offset.x, offset.y, 0.f);
    tileMap.draw(handler);
    drawCharacters(handler, hatman, TypeHatman);
    drawCharacters(handler, stink, TypeProjectile);
    jane.position = {level.player.x * WorldScale, level.player.y * WorldScale, 0.f};
    jane.draw(handler);
    handler.translate(-offset.x, -offset.y, 0.f);
}
