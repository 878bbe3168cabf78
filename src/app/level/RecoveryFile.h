#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/level/LevelFile.h"

// Unsaved changes to a level, kept beside it ("Cave.lvl.recover" for "Cave.lvl") while the
// editor has them, so that no way the process ends loses them. The file starts with the
// level exactly as its level file would hold it (so the level loader reads it), then says
// which level it belongs to and closes with a checksum, so a cut or damaged file is refused
// whole:
//   16396 + 12 x n bytes  the level, as LevelFile::write makes it (n: its record count)
//   4 bytes              "QVRC"
//   int32                length of the level's file name (1 to MaxNameBytes)
//   bytes                the level's file name, without any folder ("Cave.lvl")
//   uint32               CRC-32 of every byte before it
namespace recovery {

constexpr const char* Suffix = ".recover";
constexpr std::uint32_t MaxNameBytes = 255;
// Larger files are refused unread: a level of this many bytes would hold a million records.
constexpr std::uint64_t MaxBytes = 16u << 20;

// "Cave.lvl.recover" for "Cave.lvl", in the same folder.
std::string pathFor(const std::string& levelPath);
// The level file a recovery file's name says it belongs to; empty when `path` does not end
// in Suffix.
std::string levelPathOf(const std::string& path);
// The file name without any folder, as the recovery file names its level.
std::string fileNameOf(const std::string& path);

// The recovery file's bytes for `level`, belonging to the level file `levelName`.
std::string bytesOf(const LevelFile& level, const std::string& levelName);
// Checks and reads recovery bytes: false with the reason for anything cut, damaged,
// belonging to another level than `levelName`, or not a recovery file at all; `level` is
// then left as it was.
bool parse(std::string_view bytes, const std::string& levelName, LevelFile& level, std::string& error);
// The same for the file at `path`, which must belong to the level beside it.
bool read(const std::string& path, LevelFile& level, std::string& error);

// A recovery file worth offering: it reads whole and is newer than its level (or the level
// is gone).
struct Found {
    std::string path;       // "Cave.lvl.recover", as listed
    std::string levelPath;  // "Cave.lvl"
    std::filesystem::file_time_type written;
};

// Whether the recovery file at `path` should be offered now: it exists and was written after
// its level was last written (or the level is missing). It is not read.
bool newerThanLevel(const std::string& path);

// The recovery files of folder `dir` worth offering, newest first. Those that exist but
// cannot be read, are cut or damaged, or belong to another level are left out, each said in
// `refused` as one line: `Recovery file "Cave.lvl.recover" refused: cut short`. Those older
// than their level are left out silently (the level was saved since).
std::vector<Found> findIn(const std::string& dir, std::vector<std::string>& refused);

// When a recovery file was written, as a person reads a clock in local time: "14:32" on the
// day of `now`, "17 Dec 14:32" on another day.
std::string timeText(std::time_t written, std::time_t now);
// A file's time as the C library counts time.
std::time_t timeOf(std::filesystem::file_time_type written);

}  // namespace recovery
