#include "scene/SpriteSheet.h"

#include <cmath>
#include <cstdlib>

#include "support/StringHelpers.h"

SpriteSheet parseSpriteSheet(const std::string& text) {
    SpriteSheet sheet;
    const auto lines = splitToList(text, "\n\r");
    if (lines.size() < 3) return sheet;

    auto line = lines.begin();
    sheet.cellWidth = static_cast<float>(std::atof(line->c_str()));
    ++line;
    sheet.cellHeight = static_cast<float>(std::atof(line->c_str()));
    ++line;
    sheet.imageName = *line;
    ++line;
    sheet.complete = true;

    std::size_t remaining = lines.size() - 3;
    sheet.records.reserve(remaining / 5);
    for (; remaining >= 5; remaining -= 5) {
        SpriteRecord record;
        record.name = *line++;
        record.x0 = static_cast<float>(std::atof((line++)->c_str()));
        record.y0 = static_cast<float>(std::atof((line++)->c_str()));
        record.x1 = static_cast<float>(std::atof((line++)->c_str()));
        record.y1 = static_cast<float>(std::atof((line++)->c_str()));
        sheet.records.push_back(record);
    }
    return sheet;
}

int sheetCellSize(float value) {
    // 16384 pixels is beyond the texture size of any driver the game runs on.
    if (!(value >= 1.f) || value > 16384.f) return 0;
    return static_cast<int>(value);
}

GSprite sheetSprite(const SpriteRecord& record, const SheetTexture& texture) {
    GSprite sprite;
    sprite.width = std::fabs(record.x1 - record.x0);
    sprite.height = std::fabs(record.y1 - record.y0);
    sprite.texSlot = texture.slot;

    const float texW = texture.texWidth > 0.f ? texture.texWidth : 1.f;
    const float texH = texture.texHeight > 0.f ? texture.texHeight : 1.f;

    if (texture.cellWidth <= 0 || texture.cellHeight <= 0) {
        // -1 selects layer 0 of the one-layer array: the sampler clamps the layer.
        sprite.uvMin = {record.x0 / texW, record.y0 / texH, -1.f};
        sprite.uvMax = {record.x1 / texW, record.y1 / texH, -1.f};
        return sprite;
    }

    // Cells are numbered row by row from the image's top-left, as the texture array
    // holds them. Measuring both corners from the cell keeps a sprite that starts below
    // the top row or right of the first column inside its own layer.
    const float cellW = static_cast<float>(texture.cellWidth);
    const float cellH = static_cast<float>(texture.cellHeight);
    const float column = std::floor(std::fmin(record.x0, record.x1) / cellW);
    const float row = std::floor(std::fmin(record.y0, record.y1) / cellH);
    const float layer = row * static_cast<float>(texture.columns) + column;
    const float cellLeft = column * cellW;
    const float cellTop = row * cellH;
    sprite.uvMin = {(record.x0 - cellLeft) / texW, (record.y0 - cellTop) / texH, layer};
    sprite.uvMax = {(record.x1 - cellLeft) / texW, (record.y1 - cellTop) / texH, layer};
    return sprite;
}
