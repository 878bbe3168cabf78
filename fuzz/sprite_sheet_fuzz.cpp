// Sprite-sheet text through the parser and the sprite builder, for whole and cut images.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene/GSpriteManager.h"
#include "scene/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SpriteSheet sheet = parseSpriteSheet(text);
    if (!sheet.complete) {
        if (!sheet.records.empty()) std::abort();
        return 0;
    }

    SheetTexture whole;
    whole.slot = 2;
    whole.texWidth = 64.f;
    whole.texHeight = 32.f;

    SheetTexture cut;
    cut.slot = 3;
    cut.cellWidth = sheetCellSize(sheet.cellWidth);
    cut.cellHeight = sheetCellSize(sheet.cellHeight);
    cut.texWidth = static_cast<float>(cut.cellWidth);
    cut.texHeight = static_cast<float>(cut.cellHeight);
    cut.columns = cut.cellWidth > 0 ? 256 / cut.cellWidth : 0;

    GSpriteManager manager;
    manager.addSheet(sheet, whole);
    manager.addSheet(sheet, cut);
    if (manager.entries.size() != 2 * sheet.records.size()) std::abort();

    // Lookups walk the list: a bounded number keeps each input linear.
    std::size_t lookups = 0;
    for (const SpriteRecord& record : sheet.records) {
        if (++lookups > 32) break;
        // The first entry of every name comes from the whole-image pass.
        const GSprite sprite = manager.get(record.name);
        if (sprite.texSlot != 2) std::abort();
        if (sprite.width < 0.f || sprite.height < 0.f) std::abort();
    }
    return 0;
}
