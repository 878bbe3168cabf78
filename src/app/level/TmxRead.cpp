// Reading a Tiled map, as the converter writes it or as Tiled re-saves it, into a level.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "app/level/TmxMap.h"
#include "app/level/TmxNames.h"
#include "app/level/TmxObjects.h"
#include "app/level/TmxText.h"
#include "app/level/TmxTileData.h"
#include "app/level/TmxTilesets.h"
#include "support/platform/Files.h"

namespace tmx {

namespace {

// The top four bits of a cell's id are flags; the low 28 bits are the tile id proper, with 0 for
// an empty cell.
constexpr std::uint32_t FlipBits = 0xF0000000u;

// One problem per map attribute that differs from a level's.
void checkShape(const pugi::xml_node& map, Report& report) {
    // A missing orientation passes as orthogonal.
    const std::string orientation = map.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal")
        report.problems.push_back("the map is " + orientation + "; a level is orthogonal");
    // A missing attribute passes as finite, but text that is no integer falls back to 1 and is
    // reported as infinite.
    if (parseInteger(map.attribute("infinite").as_string("0")).value_or(1) != 0)
        report.problems.push_back("the map is infinite; a level is 256 x 64 cells");
    const struct {
        const char* attribute;
        std::int64_t wanted;
        const char* what;
    } sizes[] = {{"width", LevelColumns, "columns"},
                 {"height", LevelRows, "rows"},
                 {"tilewidth", static_cast<std::int64_t>(TileSize), "pixels wide"},
                 {"tileheight", static_cast<std::int64_t>(TileSize), "pixels high"}};
    for (const auto& size : sizes) {
        const char* text = map.attribute(size.attribute).value();
        // An empty optional differs from any number, so a missing or malformed attribute is
        // reported here as well as a wrong size.
        if (parseInteger(text) != size.wanted)
            report.problems.push_back(std::string("the map's ") + size.attribute + " is \"" + text +
                                      "\"; a level's is " + std::to_string(size.wanted) + " (" + size.what +
                                      ")");
    }
}

std::string layerName(const pugi::xml_node& layer) {
    return std::string(layer.name()) + " \"" + layer.attribute("name").value() + "\"";
}

// The tile and entity layers; a warning for each other layer, a problem for a missing or
// doubled one.
void findLayers(const pugi::xml_node& map, pugi::xml_node& tiles, pugi::xml_node& entities, Report& report) {
    // Looks at the map's direct children alone: layers nested in a group are not searched, and the
    // group gets a warning. Elements that are no kind of layer, such as tilesets and properties,
    // are passed over silently.
    for (const pugi::xml_node& child : map.children()) {
        const std::string element = child.name();
        const std::string name = child.attribute("name").value();
        pugi::xml_node* wanted = nullptr;
        if (element == "layer" && name == TileLayer) wanted = &tiles;
        if (element == "objectgroup" && name == EntityLayer) wanted = &entities;
        // A null node converts to false, so a set one means this layer was already found. The
        // first stays in place and the second becomes a problem.
        if (wanted && *wanted) {
            report.problems.push_back("more than one " + layerName(child));
        } else if (wanted) {
            *wanted = child;
        } else if (element == "layer" || element == "objectgroup" || element == "imagelayer" ||
                   element == "group") {
            report.warnings.push_back("ignored " + layerName(child) + ": a level has only \"" + TileLayer +
                                      "\" and \"" + EntityLayer + "\"");
        }
    }
    if (!tiles) report.problems.push_back(std::string("no tile layer named \"") + TileLayer + "\"");
    if (!entities) report.problems.push_back(std::string("no object group named \"") + EntityLayer + "\"");
}

// What one unrecognised tile id needs for its single problem line: the first cell it was seen in,
// row by row, and how many cells hold it. First cell 700 is reported as column 188, row 2 (700 = 2
// x 256 + 188).
struct Unknown {
    std::uint32_t firstCell = 0;
    std::uint32_t cells = 0;
};

// The layer's cells as tile kinds; one problem per tile id that is not a level tile.
void readTiles(const pugi::xml_node& layer, const TmxTilesets& tilesets, LevelFile& level, Report& report) {
    for (const char* side : {"width", "height"}) {
        const char* text = layer.attribute(side).value();
        const std::int64_t wanted = *side == 'w' ? LevelColumns : LevelRows;
        // The sizes matter beyond the cell count: a 128 x 128 layer also has 16384 cells, but its
        // rows would land in the wrong places. An absent attribute is let through, and
        // readTileData still checks the count.
        if (*text && parseInteger(text) != wanted) {
            report.problems.push_back("the tile layer's " + std::string(side) + " is \"" + text +
                                      "\"; a level's is " + std::to_string(wanted));
            return;
        }
    }
    std::vector<std::uint32_t> gids;
    std::string problem;
    if (!readTileData(layer.child("data"), LevelCells, gids, problem)) {
        report.problems.push_back(problem);
        return;
    }
    // Keyed by the id without flags, so a tile and its flipped form share one problem, and the
    // problems come out in ascending id order.
    std::map<std::uint32_t, Unknown> unknown;
    std::uint32_t flipped = 0;
    // Starts with each cell empty, so the loop can skip blank cells.
    level.tiles.assign(LevelCells, TileEmpty);
    for (std::uint32_t cell = 0; cell < LevelCells; ++cell) {
        const std::uint32_t gid = gids[cell];
        // Tests the id without its flags: a cell with flags but id 0 is still empty and is not
        // counted as flipped.
        if ((gid & ~FlipBits) == 0) continue;
        if (gid & FlipBits) ++flipped;
        if (!tilesets.kindOf(gid, level.tiles[cell])) {
            // try_emplace leaves an existing entry alone, so firstCell keeps the first cell while
            // the count grows.
            Unknown& seen = unknown.try_emplace(gid & ~FlipBits, Unknown{cell, 0}).first->second;
            ++seen.cells;
        }
    }
    for (const auto& [gid, seen] : unknown)
        report.problems.push_back(
            "tile id " + std::to_string(gid) + " at column " + std::to_string(seen.firstCell % LevelColumns) +
            ", row " + std::to_string(seen.firstCell / LevelColumns) + " (" + std::to_string(seen.cells) +
            " cells) is not a level tile (Floor, Wall, Spike or Win)");
    if (flipped > 0)
        report.warnings.push_back(std::to_string(flipped) + " flipped or rotated tiles are read unflipped");
}

// Has to run after readEntities, because the stored count defaults to the number of records just
// read; the map's count property replaces it when present. The tail is cleared first so that none
// is carried over from an earlier use of `level`.
void readExtras(const pugi::xml_node& map, LevelBytes& level, Report& report) {
    level.count = static_cast<std::int32_t>(level.level.records.size());
    level.tail.clear();
    if (const auto count = propertyOf(map, CountProperty)) {
        const auto value = parseInteger(*count);
        if (value && *value >= INT32_MIN && *value <= INT32_MAX)
            level.count = static_cast<std::int32_t>(*value);
        else
            report.problems.push_back(std::string("the map property \"") + CountProperty +
                                      "\" is not a 32-bit int");
    }
    if (const auto tail = propertyOf(map, TailProperty)) {
        if (auto bytes = base64Decode(*tail))
            level.tail = std::move(*bytes);
        else
            report.problems.push_back(std::string("the map property \"") + TailProperty + "\" is not base64");
    }
}

// Does not itself refuse a file over the cap: it returns up to one byte more than the cap, and the
// size checks in readMap and TmxTilesets::add turn that away.
bool readFile(const std::string& path, std::string& text, std::string& error) {
    // Cleared so that a non-zero value after the open comes from the open and not from an earlier
    // call.
    errno = 0;
    std::ifstream in(platform::toPath(path), std::ios::binary);
    if (!in) {
        error = errno ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    // One byte past the cap shows a file that is too large without reading all of it.
    text.resize(MaxDocumentBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case here;
    // badbit alone marks a real read error.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool readMap(std::string_view text, const TilesetLoader& loadTileset, LevelBytes& level, Report& report) {
    // The report may already hold problems from the caller, so success means that none were added
    // since this point, not that the list is empty.
    const std::size_t before = report.problems.size();
    if (text.size() > MaxDocumentBytes) {
        report.problems.push_back("larger than " + std::to_string(MaxDocumentBytes >> 20) + " MiB");
        return false;
    }
    // The nodes used below are handles into this document, so it must outlive them.
    pugi::xml_document document;
    // Tiled writes no DTD; pugixml reads none and expands only the five predefined entities.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        report.problems.push_back(std::string("not XML: ") + parsed.description() + " at byte " +
                                  std::to_string(parsed.offset));
        return false;
    }
    const pugi::xml_node map = document.child("map");
    if (!map) {
        report.problems.push_back("no <map> element");
        return false;
    }
    checkShape(map, report);
    TmxTilesets tilesets;
    for (const pugi::xml_node& tileset : map.children("tileset")) tilesets.add(tileset, loadTileset, report);
    pugi::xml_node tiles, entities;
    findLayers(map, tiles, entities, report);
    // Shape, tilesets and layers are checked together so their problems are reported at once.
    // Going on after one of them could mean null layers, or cells blamed for a tileset that failed
    // to load.
    if (report.problems.size() > before) return false;

    // The three steps run even if an earlier one adds problems, so that one pass shows them
    // together. `level` is written as they go and is complete just when true is returned.
    readTiles(tiles, tilesets, level.level, report);
    readEntities(entities, level.level, report);
    readExtras(map, level, report);
    return report.problems.size() == before;
}

bool readMapFile(const std::string& path, LevelBytes& level, Report& report) {
    std::string text, error;
    if (!readFile(path, text, error)) {
        report.problems.push_back(error);
        return false;
    }
    // Keeps the slash: "maps/a.tmx" gives "maps/". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty, which leaves a source relative to the working directory.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const TilesetLoader fromFolder = [&folder](const std::string& source, std::string& tileset,
                                               std::string& why) {
        return readFile(source.empty() || source[0] == '/' ? source : folder + source, tileset, why);
    };
    return readMap(text, fromFolder, level, report);
}

}  // namespace tmx
