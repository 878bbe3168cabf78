/*
 * Turns a rectangle of level cells into the clipboard text and back, and mirrors it. Writing and
 * reading share two tables, one giving a tile kind its character and one giving an entity type its
 * word, so the two directions stay in step. Reading goes strictly in order through header, size,
 * tile rows and entities up to "end"; a bad line ends it through one helper that puts the line
 * number before the reason. The text is read into a region of its own, handed to the caller only
 * after the last line has passed.
 */
#include "app/level/LevelRegion.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "world/Entity.h"

namespace {

constexpr char EmptyChar = '.';
// Floor, Wall, Spike, Win, Checkpoint
constexpr char KindChars[TileKindCount] = {'=', '#', '^', '*', '!'};

struct EntityName {
    std::int32_t typeId;
    const char* name;
};
// The one place that ties a type to its word: toText leaves out a type missing here and fromText
// refuses a word missing here. A name must hold no space, since words() splits entity lines at
// them.
constexpr EntityName EntityNames[] = {{TypeHatman, "Hatman"}, {TypeProjectile, "Stink"}};

char charOf(std::uint8_t kind) {
    // A kind at or past TileKindCount is written as '.', which kindOf reads back as TileEmpty, so
    // such a kind does not survive a round trip.
    return kind < TileKindCount ? KindChars[kind] : EmptyChar;
}

bool kindOf(char c, std::uint8_t& kind) {
    if (c == EmptyChar) {
        kind = TileEmpty;
        return true;
    }
    for (int k = 0; k < TileKindCount; ++k)
        if (KindChars[k] == c) {
            kind = static_cast<std::uint8_t>(k);
            return true;
        }
    return false;
}

const char* nameOf(std::int32_t typeId) {
    for (const EntityName& entry : EntityNames)
        if (entry.typeId == typeId) return entry.name;
    return nullptr;
}

// Hands out the text's lines one by one, without their "\n" or "\r\n".
class Lines {
public:
    explicit Lines(std::string_view whole) : text(whole) {}
    // False at the text's end; a last "\n" ends the last line rather than starting one.
    bool next(std::string_view& line) {
        // Counted before the end is tested, so a text that stops too early is reported at the line
        // it lacks: after three lines, the fourth call fails with number 4.
        ++number;
        if (at >= text.size()) return false;
        const std::size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // For "ab\r\ncd" the first call finds '\n' at 3, takes "ab\r" and moves on to 4; the '\r'
        // is dropped below.
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }
    int number = 0;  // of the line asked for last, from 1

private:
    std::string_view text;
    std::size_t at = 0;
};

// Splits a line at single spaces into exactly `count` words.
template <std::size_t N>
bool words(std::string_view line, std::string_view (&out)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t space = line.find(' ');
        // Each word but the last must have a space after it, and the last must have none. With N =
        // 3, "size 5" fails at i = 1 and "size 5 3 1" at i = 2.
        if ((i + 1 < N) == (space == std::string_view::npos)) return false;
        out[i] = line.substr(0, space);
        // A leading space or two spaces in a row give an empty word, which is refused rather than
        // skipped.
        if (out[i].empty()) return false;
        if (space != std::string_view::npos) line.remove_prefix(space + 1);
    }
    return true;
}

bool wholeNumber(std::string_view word, std::uint32_t& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Reaching the end of the word refuses leftovers such as "5x"; from_chars itself refuses an
    // empty word, a sign on an unsigned number and a value too large for 32 bits.
    return ec == std::errc() && ptr == end;
}

bool finiteNumber(std::string_view word, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars also accepts "inf" and "nan". A nan would slip through the range test in
    // fromText, where each comparison with it is false.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

void appendNumber(std::string& out, float value) {
    char buffer[32];
    // The shortest text that reads back as the same float.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? ptr : buffer);
}

// Returns false so that a caller can set the message and leave in one statement.
bool fail(std::string& error, int line, const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
}

}  // namespace

std::string LevelRegion::toText() const {
    std::string out = Header;
    out += "\nsize " + std::to_string(columns) + ' ' + std::to_string(rows) + '\n';
    for (std::uint32_t y = 0; y < rows; ++y) {
        for (std::uint32_t x = 0; x < columns; ++x) out += charOf(tileAt(x, y));
        out += '\n';
    }
    for (const LevelRecord& entity : entities) {
        const char* name = nameOf(entity.typeId);
        if (!name) continue;
        out += name;
        out += ' ';
        appendNumber(out, entity.position.x);
        out += ' ';
        appendNumber(out, entity.position.y);
        out += '\n';
    }
    out += "end\n";
    return out;
}

bool LevelRegion::fromText(const std::string& text, LevelRegion& out, std::string& error) {
    Lines lines(text);
    std::string_view line;
    if (!lines.next(line) || line != Header) return fail(error, lines.number, "not a level region");

    // Filled in place of `out`, so that an early return leaves the caller's region untouched.
    LevelRegion region;
    std::string_view size[3];
    if (!lines.next(line) || !words(line, size) || size[0] != "size" ||
        !wholeNumber(size[1], region.columns) || !wholeNumber(size[2], region.rows))
        return fail(error, lines.number, "no size");
    // Tested before the resize below, so the numbers in the text cannot ask for more than
    // MaxColumns x MaxRows tiles.
    if (region.columns < 1 || region.columns > MaxColumns || region.rows < 1 || region.rows > MaxRows)
        return fail(error, lines.number, "size outside 1 x 1 to " + regionSizeText(MaxColumns, MaxRows));

    region.tiles.resize(static_cast<std::size_t>(region.columns) * region.rows);
    for (std::uint32_t y = 0; y < region.rows; ++y) {
        if (!lines.next(line)) return fail(error, lines.number, "cut off in the tile rows");
        // The exact length keeps line[x] within the line for every column, and a row that is too
        // long is refused rather than cut.
        if (line.size() != region.columns)
            return fail(error, lines.number, "a tile row of " + std::to_string(line.size()) + " characters");
        for (std::uint32_t x = 0; x < region.columns; ++x)
            if (!kindOf(line[x], region.tiles[x + region.columns * y]))
                return fail(error, lines.number, "no tile is written '" + std::string(1, line[x]) + "'");
    }

    // The region's far edges in world pixels, the unit of the entity offsets.
    const float width = static_cast<float>(region.columns) * TileSize;
    const float height = static_cast<float>(region.rows) * TileSize;
    for (;;) {
        if (!lines.next(line)) return fail(error, lines.number, "cut off before \"end\"");
        if (line == "end") break;
        std::string_view entity[3];
        if (!words(line, entity)) return fail(error, lines.number, "not an entity line");
        LevelRecord record;
        const EntityName* known = nullptr;
        for (const EntityName& entry : EntityNames)
            if (entity[0] == entry.name) known = &entry;
        if (!known) return fail(error, lines.number, "no entity is called " + std::string(entity[0]));
        record.typeId = known->typeId;
        if (!finiteNumber(entity[1], record.position.x) || !finiteNumber(entity[2], record.position.y))
            return fail(error, lines.number, "bad numbers");
        // The edges count as inside: a mirrored entity on the left edge lands on the right one.
        if (record.position.x < 0.f || record.position.x > width || record.position.y < 0.f ||
            record.position.y > height)
            return fail(error, lines.number, "an entity outside the region");
        // Tested before the push, so exactly MaxEntities entities pass and the next one is
        // refused.
        if (region.entities.size() == MaxEntities)
            return fail(error, lines.number, "more than " + std::to_string(MaxEntities) + " entities");
        region.entities.push_back(record);
    }
    // Lines of spaces and tabs pass here as well as empty ones.
    while (lines.next(line))
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            return fail(error, lines.number, "text after \"end\"");

    out = std::move(region);
    error.clear();
    return true;
}

LevelRegion LevelRegion::mirrored() const {
    // The copy brings the size and the entity types along. The tiles are then read from this
    // region and not from the copy, where the left half would already be overwritten when the
    // right half needs it.
    LevelRegion flipped = *this;
    for (std::uint32_t y = 0; y < rows; ++y)
        for (std::uint32_t x = 0; x < columns; ++x)
            flipped.tiles[x + columns * y] = tileAt(columns - 1 - x, y);
    const float width = static_cast<float>(columns) * TileSize;
    // An offset of 0 becomes width and width becomes 0, so mirrored entities stay within the
    // bounds fromText accepts.
    for (LevelRecord& entity : flipped.entities) entity.position.x = width - entity.position.x;
    return flipped;
}

std::string regionSizeText(std::uint32_t columns, std::uint32_t rows) {
    return std::to_string(columns) + " x " + std::to_string(rows) +
           (columns * rows == 1 ? " cell" : " cells");
}
