/*
 * Converts between the level file's bytes and its tiles, player position and records. read and
 * write go through the fields in the same order, so a change to one needs the same change in the
 * other.
 */
#include "app/level/LevelFile.h"

#include <algorithm>

#include "support/SFile.h"
#include "world/Entity.h"

bool LevelFile::read(SFile& file) {
    const std::uint32_t length = file.getLength();
    if (length < FixedBytes) return false;

    file.setCursor(0);
    tiles.resize(TileBytes);
    file.readBytes(tiles.data(), TileBytes);
    player.x = file.readFloat();
    player.y = file.readFloat();

    // The count is outside input: only records wholly inside the file are read.
    const std::int32_t announced = file.readInt();
    // Whole records only: 30 bytes after the fixed part hold 2, so an announced count of 5 reads
    // 2.
    const std::uint32_t present = (length - FixedBytes) / RecordBytes;
    // The sign is tested before the cast, as -1 would turn into 4294967295 and pass for a huge
    // count.
    const std::uint32_t count =
        announced <= 0 ? 0u : std::min(static_cast<std::uint32_t>(announced), present);
    records.clear();
    records.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        LevelRecord record;
        record.typeId = file.readInt();
        record.position.x = file.readFloat();
        record.position.y = file.readFloat();
        records.push_back(record);
    }
    return true;
}

void LevelFile::write(SFile& file) const {
    file.setCursor(0);
    // Always a whole grid, so the fields after it stay where readers look for them.
    const auto given = static_cast<std::uint32_t>(std::min<std::size_t>(tiles.size(), TileBytes));
    // Tiles beyond TileBytes are dropped; missing ones are filled by the loop below.
    file.writeBytes(tiles.data(), given);
    for (std::uint32_t i = given; i < TileBytes; ++i) file.writeByte(TileEmpty);
    file.writeFloat(player.x);
    file.writeFloat(player.y);
    file.writeInt(static_cast<std::int32_t>(records.size()));
    for (const LevelRecord& record : records) {
        file.writeInt(record.typeId);
        file.writeFloat(record.position.x);
        file.writeFloat(record.position.y);
    }
}

std::vector<glm::vec2> LevelFile::standingClouds() const {
    std::vector<glm::vec2> clouds;
    for (const LevelRecord& record : records)
        if (record.typeId == TypeProjectile) clouds.push_back(record.position);
    return clouds;
}
