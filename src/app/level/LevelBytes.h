#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/level/LevelFile.h"

// A level file's whole contents: what LevelFile reads, plus the two things it passes over
// (a count that disagrees with the records present, and bytes after the last whole record),
// so that a file converted to another format and back comes out byte for byte.
struct LevelBytes {
    LevelFile level;
    std::int32_t count = 0;  // the count field as stored; level.records.size() when it agrees
    std::string tail;        // bytes after the last whole record read, usually none

    // Reads a file's bytes as LevelFile::read does; false when they are too short for a level.
    bool read(std::string_view bytes);
    // The file's bytes: LevelFile::write's, the stored count, then the tail.
    std::string write() const;
};
