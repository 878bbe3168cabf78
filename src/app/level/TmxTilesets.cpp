/*
 * Maps the global tile ids of a map's cells to level tile kinds. add is called for each of the
 * map's tilesets, inline or external, and stores its first id, tile count and typed tiles; kindOf
 * then finds the tileset that owns an id and looks up the tile. The tilesets must therefore be
 * added before cells are looked up. One that cannot be read adds a problem and is not stored.
 */
#include "app/level/TmxTilesets.h"

#include <string>

#include "app/level/TmxNames.h"
#include "app/level/TmxText.h"

namespace tmx {

namespace {

constexpr std::uint32_t FlagBits = 0xF0000000u;  // flips and hexagonal rotation

// Matches the file name as a whole, after either kind of slash: "art/Tiles.png" fits,
// "MyTiles.png" does not.
bool endsWithSheet(const std::string& path) {
    const std::string sheet = TileSheet;
    return path.size() >= sheet.size() &&
           path.compare(path.size() - sheet.size(), sheet.size(), sheet) == 0 &&
           (path.size() == sheet.size() || path[path.size() - sheet.size() - 1] == '/' ||
            path[path.size() - sheet.size() - 1] == '\\');
}

}  // namespace

void TmxTilesets::add(const pugi::xml_node& element, const TilesetLoader& loadTileset, Report& report) {
    if (tilesets.size() == MaxTilesets) {
        // `full` keeps this to one problem however many more tilesets follow.
        if (!full) report.problems.push_back("more than " + std::to_string(MaxTilesets) + " tilesets");
        full = true;
        return;
    }
    Tileset tileset;
    const auto firstGid = parseInteger(element.attribute("firstgid").as_string("1"));
    // The upper bound keeps the flag bits clear; kindOf strips them from ids, so a larger first id
    // could never be reached.
    if (!firstGid || *firstGid < 1 || *firstGid > static_cast<std::int64_t>(~FlagBits)) {
        report.problems.push_back("a tileset whose firstgid is not a tile id");
        return;
    }
    tileset.firstGid = static_cast<std::uint32_t>(*firstGid);

    const std::string source = element.attribute("source").value();
    if (source.empty()) {
        readTiles(element, tileset);
    } else {
        std::string text, error;
        pugi::xml_document document;
        // Calling an empty std::function throws, so the loader itself is tested first.
        if (!loadTileset || !loadTileset(source, text, error)) {
            report.problems.push_back("tileset " + source + ": " +
                                      (error.empty() ? "cannot be read" : error));
            return;
        }
        if (text.size() > MaxDocumentBytes) {
            report.problems.push_back("tileset " + source + ": larger than " +
                                      std::to_string(MaxDocumentBytes >> 20) + " MiB");
            return;
        }
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed || !document.child("tileset")) {
            report.problems.push_back(
                "tileset " + source + ": " +
                (parsed ? "no <tileset> element" : std::string("not XML (") + parsed.description() + ")"));
            return;
        }
        readTiles(document.child("tileset"), tileset);
    }
    tilesets.push_back(std::move(tileset));
}

void TmxTilesets::readTiles(const pugi::xml_node& element, Tileset& tileset) {
    const auto count = parseInteger(element.attribute("tilecount").value());
    // 0 stands for a missing or unusable count and turns off the range check in kindOf.
    tileset.tileCount = count && *count > 0 && *count <= UINT32_MAX ? static_cast<std::uint32_t>(*count) : 0;
    tileset.gameSheet = endsWithSheet(element.child("image").attribute("source").value());
    for (const pugi::xml_node& tile : element.children("tile")) {
        const auto id = parseInteger(tile.attribute("id").value());
        if (!id || *id < 0 || *id > UINT32_MAX) continue;
        pugi::xml_attribute type = tile.attribute("class");
        if (!type) type = tile.attribute("type");
        if (!*type.value()) continue;
        std::uint8_t& kind = tileset.kinds[static_cast<std::uint32_t>(*id)];
        // The entry is kept on purpose: it stops kindOf from falling back to the tile's place in
        // the sheet.
        kind = TileEmpty;  // typed, but not as a level tile
        for (std::uint8_t known = 0; known < KindCount; ++known)
            if (std::string(type.value()) == KindNames[known]) kind = known;
    }
}

bool TmxTilesets::kindOf(std::uint32_t gid, std::uint8_t& kind) const {
    gid &= ~FlagBits;
    const Tileset* owner = nullptr;
    // The owner is the tileset with the highest first id not above gid, whatever order they were
    // added in. With first ids 1 and 5, gid 6 belongs to the second as its tile 1.
    for (std::size_t i = 0; i < tilesets.size(); ++i)
        if (tilesets[i].firstGid <= gid && (!owner || tilesets[i].firstGid >= owner->firstGid))
            owner = &tilesets[i];
    if (!owner) return false;
    const std::uint32_t id = gid - owner->firstGid;
    // An id past the owner's last tile belongs to no tileset: with first id 1 and 4 tiles, gid 12
    // gives id 11 and is refused.
    if (owner->tileCount != 0 && id >= owner->tileCount) return false;
    const auto typed = owner->kinds.find(id);
    if (typed != owner->kinds.end()) {
        kind = typed->second;
        return kind != TileEmpty;
    }
    // An untyped tile of the game's own sheet takes its kind from its position, as that sheet
    // holds the kinds in order.
    if (owner->gameSheet && id < KindCount) {
        kind = static_cast<std::uint8_t>(id);
        return true;
    }
    return false;
}

}  // namespace tmx
