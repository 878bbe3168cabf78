/*
 * Passes a level's bytes through an in-memory SFile, keeping the stored count and the tail beside
 * what LevelFile understands.
 */
#include "app/level/LevelBytes.h"

#include "support/SFile.h"

bool LevelBytes::read(std::string_view bytes) {
    if (bytes.size() < LevelFile::FixedBytes || bytes.size() > UINT32_MAX) return false;
    SFile file;  // never opened: a block in memory
    file.writeBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (!level.read(file)) return false;
    // The count is the last field of the fixed part, at byte 16392 of 16396.
    file.setCursor(LevelFile::FixedBytes - 4);
    count = file.readInt();
    const std::size_t used = LevelFile::FixedBytes + LevelFile::RecordBytes * level.records.size();
    tail.assign(bytes.substr(used));
    return true;
}

std::string LevelBytes::write() const {
    SFile file;
    level.write(file);
    // Replaces the number of records that level.write has just put here.
    file.setCursor(LevelFile::FixedBytes - 4);
    file.writeInt(count);
    return file.contents() + tail;
}
