/*
 * Writes, checks and finds the recovery files that hold a level's unsaved changes. bytesOf lays
 * down the level and a trailer, and parse walks the same layout from front to back, handing over a
 * level only once every check has passed. read refuses a wrong name or an oversized file before
 * opening it, then gives the bytes to parse. findIn scans a folder, drops files no newer than
 * their level and puts the rest through read, so its list holds only files that parsed.
 */
#include "app/level/RecoveryFile.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "support/SFile.h"
#include "support/platform/Files.h"

namespace recovery {

namespace {

namespace fs = std::filesystem;

constexpr char Magic[4] = {'Q', 'V', 'R', 'C'};
constexpr std::uint32_t TrailerBytes = 4 + 4 + 4;  // magic, name length, checksum; the name besides

std::uint32_t checksumOf(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call; recovery files are far smaller (MaxBytes).
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<std::uint32_t>(crc);
}

// Puts a little-endian word together from its top byte down, whatever the host's byte order or
// alignment: 05 01 00 00 gives 261. Nothing is bounds-checked here, so callers must first know
// that `at` + 4 is within `bytes`.
std::uint32_t wordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::string pathFor(const std::string& levelPath) {
    return levelPath + Suffix;
}

std::string levelPathOf(const std::string& path) {
    const std::size_t suffix = std::strlen(Suffix);
    // A path that is nothing but the suffix is refused too, as it names no level.
    // "Cave.lvl.recover" has 16 characters and the suffix 8, so the first 8 remain.
    if (path.size() <= suffix || path.compare(path.size() - suffix, suffix, Suffix) != 0) return "";
    return path.substr(0, path.size() - suffix);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string bytesOf(const LevelFile& level, const std::string& levelName) {
    SFile file;
    level.write(file);
    // The length is limited before it is narrowed to 32 bits. The name must not be empty, since
    // parse refuses a length of 0.
    const auto name = static_cast<std::uint32_t>(std::min<std::size_t>(levelName.size(), MaxNameBytes));
    file.writeBytes(Magic, sizeof Magic);
    file.writeInt(static_cast<std::int32_t>(name));
    file.writeBytes(levelName.data(), name);
    // Taken before its own four bytes are appended, so it covers the level, the magic, the name
    // length and the name. parse sums the same range.
    const std::uint32_t crc = checksumOf(file.view());
    file.writeInt(static_cast<std::int32_t>(crc));
    return file.contents();
}

bool parse(std::string_view bytes, const std::string& levelName, LevelFile& level, std::string& error) {
    const auto refuse = [&](std::string why) {
        error = std::move(why);
        return false;
    };
    if (bytes.size() > MaxBytes)
        return refuse("too large for a recovery file (" + std::to_string(bytes.size()) + " bytes)");
    // Besides catching short files, this keeps the read of the record count below inside the
    // bytes.
    if (bytes.size() < LevelFile::FixedBytes + TrailerBytes)
        return refuse("cut short (" + std::to_string(bytes.size()) + " bytes)");
    // The record count is the last word of the level's fixed part.
    const auto count = static_cast<std::int32_t>(wordAt(bytes, LevelFile::FixedBytes - 4));
    if (count < 0) return refuse("not a recovery file (a negative record count)");
    // Worked out in 64 bits, because a damaged count near 2^31 times the record size would wrap in
    // 32. With 10 records it is 16396 + 120 = 16516, where the magic must start.
    const std::uint64_t levelBytes =
        LevelFile::FixedBytes + static_cast<std::uint64_t>(count) * LevelFile::RecordBytes;
    // Makes room certain for the magic and the name length before either is read.
    if (levelBytes + TrailerBytes > bytes.size()) return refuse("cut short");
    const auto at = static_cast<std::size_t>(levelBytes);
    if (std::memcmp(bytes.data() + at, Magic, sizeof Magic) != 0) return refuse("not a recovery file");
    const std::uint32_t nameBytes = wordAt(bytes, at + 4);
    if (nameBytes == 0 || nameBytes > MaxNameBytes)
        return refuse("not a recovery file (a name of " + std::to_string(nameBytes) + " bytes)");
    // With 10 records and the name "Cave.lvl" this is 16516 + 8 + 8 = 16532, and the file must be
    // exactly 16536 bytes long.
    const std::size_t crcAt = at + 8 + nameBytes;
    if (crcAt + 4 > bytes.size()) return refuse("cut short");
    if (crcAt + 4 < bytes.size()) return refuse("bytes after its end");
    // Checked before the name is compared, so that a damaged name is reported as damage and not as
    // another level's file.
    if (wordAt(bytes, crcAt) != checksumOf(bytes.substr(0, crcAt)))
        return refuse("damaged (its checksum does not match)");
    const std::string_view name = bytes.substr(at + 8, nameBytes);
    if (name != levelName) return refuse("belongs to " + std::string(name) + ", not " + levelName);

    // Only the level's own bytes are copied, so the level loader never sees the trailer.
    SFile file;
    file.writeBytes(bytes.data(), static_cast<std::uint32_t>(levelBytes));
    // Loaded into a local and moved out last: every refusal leaves the caller's level as it was.
    LevelFile read;
    if (!read.read(file)) return refuse("cut short");
    level = std::move(read);
    return true;
}

bool read(const std::string& path, LevelFile& level, std::string& error) {
    const std::string levelPath = levelPathOf(path);
    if (levelPath.empty()) {
        error = "not named for a level (" + std::string(Suffix) + " after the level's name)";
        return false;
    }
    std::error_code code;
    const std::uintmax_t size = fs::file_size(platform::toPath(path), code);
    // The size is asked before opening, so an oversized file is not loaded. If the size cannot be
    // had, opening the file or parse's own size check decides.
    if (!code && size > MaxBytes) {
        error = "too large for a recovery file (" + std::to_string(size) + " bytes)";
        return false;
    }
    SFile file;
    if (!file.openForReading(path)) {
        error = file.lastError();
        return false;
    }
    return parse(file.view(), fileNameOf(levelPath), level, error);
}

bool newerThanLevel(const std::string& path) {
    std::error_code code;
    const fs::file_time_type written = fs::last_write_time(platform::toPath(path), code);
    if (code) return false;
    const fs::file_time_type levelWritten = fs::last_write_time(platform::toPath(levelPathOf(path)), code);
    // A level whose time cannot be read, as when it is gone, counts as older. Equal times do not
    // count as newer.
    return code || written > levelWritten;
}

std::vector<Found> findIn(const std::string& dir, std::vector<std::string>& refused) {
    std::vector<Found> found;
    std::error_code code;
    // The error-code forms keep a folder that cannot be read from throwing: the scan ends with
    // what it has. The body reuses `code`, and the increment sets it afresh before the loop tests
    // it.
    for (fs::directory_iterator it(platform::toPath(dir), code), end; !code && it != end;
         it.increment(code)) {
        const std::string name = platform::fromPath(it->path().filename());
        const std::string levelName = levelPathOf(name);
        // The title offers the levels it lists: ".lvl" files.
        if (levelName.size() <= 4 || levelName.compare(levelName.size() - 4, 4, ".lvl") != 0) continue;
        const std::string path = dir == "." ? name : platform::fromPath(it->path());
        // Comes before any reading, so an outdated file is skipped without a line in `refused`,
        // even if it is damaged.
        if (!newerThanLevel(path)) continue;
        LevelFile level;
        std::string why;
        // Links are tested first because the regular-file test follows them. Both tests come
        // before read opens anything; when read itself refuses, it has filled `why`.
        if (it->is_symlink(code)) {
            why = "a symbolic link";
        } else if (!it->is_regular_file(code)) {
            why = "not a regular file";
        } else if (!read(path, level, why)) {
        } else {
            found.push_back({path, levelPathOf(path), fs::last_write_time(platform::toPath(path), code)});
            continue;
        }
        refused.push_back("Recovery file \"" + name + "\" refused: " + why);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // The path breaks ties, so files with equal times do not depend on the folder's own order.
        return a.written != b.written ? a.written > b.written : a.path < b.path;
    });
    return found;
}

std::string timeText(std::time_t written, std::time_t now) {
    // The program has one thread: the C library's shared result is copied at once.
    const std::tm then = *std::localtime(&written);
    const std::tm today = *std::localtime(&now);
    char text[32];
    // The day of the year alone would match the same day in another year.
    const bool sameDay = then.tm_year == today.tm_year && then.tm_yday == today.tm_yday;
    std::strftime(text, sizeof text, sameDay ? "%H:%M" : "%d %b %H:%M", &then);
    // "07 Dec" reads better as "7 Dec".
    return text[0] == '0' && !sameDay ? text + 1 : text;
}

std::time_t timeOf(fs::file_time_type written) {
    // The file clock's epoch is the library's own: carry the distance from now across.
    const auto sinceNow = written - fs::file_time_type::clock::now();
    // A file written a minute ago has a distance of about -60 s, which is added to the system
    // clock's present time.
    return std::chrono::system_clock::to_time_t(
        std::chrono::system_clock::now() +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow));
}

}  // namespace recovery
