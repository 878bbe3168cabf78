/*
 * Turns sprite sheets into one list of named sprites. load reads and parses the text, takes a
 * texture slot, fills it with the sheet's image and hands records and texture to addSheet, the
 * step that appends. Every exit before that leaves the list as it was. Lookups walk the list from
 * the front, so the first sprite of a name hides later ones.
 */
#include "scene/GSpriteManager.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <iostream>

#include "render/GHandler.h"
#include "support/SFile.h"

bool GSpriteManager::load(const std::string& path, bool report) {
    std::string text;
    {
        SFile file;
        if (file.openForReading(path))
            text = file.contents();
        else if (report)
            reportUnreadable(path, file.lastError());  // loads as a sheet without a header
    }

    const SpriteSheet sheet = parseSpriteSheet(text);
    if (!sheet.complete) {
        if (report) std::cout << "Sprite sheet " << path << " has no header" << std::endl;
        return true;
    }

    const int slot = gHandler.allocateTextureSlot();
    if (report) std::cout << slot << std::endl;
    if (!GHandler::validSlot(slot)) return true;

    SheetTexture texture;
    texture.slot = slot;
    texture.cellWidth = sheetCellSize(sheet.cellWidth);
    texture.cellHeight = sheetCellSize(sheet.cellHeight);
    // One zero size clears the other, so the test of the width further down is enough to know that
    // the sheet has cells.
    if (texture.cellWidth == 0 || texture.cellHeight == 0) texture.cellWidth = texture.cellHeight = 0;

    if (!gHandler.loadTextureSlot(slot, sheet.imageName, texture.cellWidth, texture.cellHeight)) return false;
    texture.texWidth = gHandler.textureSlotSize(slot).x;
    texture.texHeight = gHandler.textureSlotSize(slot).y;

    // The slot records only the cell size; the image width gives the cells per row. Only a
    // rectangle starting below the top row of cells needs it, so the image is decoded again
    // only then.
    const bool belowTopRow =
        std::any_of(sheet.records.begin(), sheet.records.end(),
                    [&](const SpriteRecord& r) { return r.y0 >= static_cast<float>(texture.cellHeight); });
    if (texture.cellWidth > 0 && belowTopRow) {
        sf::Image image;
        // An image 256 pixels wide with 32-pixel cells gives 8 columns. If decoding fails, columns
        // keeps its initial value and the sheet is still added.
        if (image.loadFromFile(sheet.imageName))
            texture.columns = static_cast<int>(image.getSize().x) / texture.cellWidth;
    }
    addSheet(sheet, texture);
    return true;
}

void GSpriteManager::addSheet(const SpriteSheet& sheet, const SheetTexture& texture) {
    // GSprite has no move constructor, so growing the vector copies and destroys the sprites it
    // holds; reserving limits that to once a sheet.
    entries.reserve(entries.size() + sheet.records.size());
    for (const SpriteRecord& record : sheet.records)
        entries.push_back(Entry{record.name, sheetSprite(record, texture)});
}

GSprite GSpriteManager::get(const std::string& name) const {
    return GSprite(find(name));
}

const GSprite& GSpriteManager::find(const std::string& name) const {
    for (const Entry& entry : entries)
        if (entry.name == name) return entry.sprite;
    return none;
}

std::vector<int> GSpriteManager::textureSlots() const {
    std::vector<int> slots;
    for (const Entry& entry : entries) {
        const int slot = entry.sprite.texSlot;
        if (GHandler::validSlot(slot) && std::find(slots.begin(), slots.end(), slot) == slots.end())
            slots.push_back(slot);
    }
    return slots;
}
