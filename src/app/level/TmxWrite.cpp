// Writing a level as a Tiled map and its tileset.
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "app/level/TmxMap.h"
#include "app/level/TmxNames.h"
#include "app/level/TmxText.h"

namespace tmx {

namespace {

struct FirstCell {
    std::uint32_t cell = 0;
    std::uint32_t count = 0;
};

// Collects everything that keeps a level from being written as a map. It goes on after the first
// problem, so one report covers them together; writeMap tells failure by the number of problems
// added.
void addProblemsOf(const LevelBytes& bytes, Report& report) {
    const LevelFile& level = bytes.level;
    std::map<std::uint8_t, FirstCell> unknown;  // by kind: where first seen, how often
    for (std::uint32_t cell = 0; cell < level.tiles.size(); ++cell) {
        const std::uint8_t kind = level.tiles[cell];
        // TileEmpty needs no tile in the tileset, as csvOf writes it as gid 0.
        if (kind == TileEmpty || kind < KindCount) continue;
        // An entry already there is left alone, so `cell` stays the first place: a kind at cells 5
        // and 9 ends as cell 5, count 2.
        FirstCell& seen = unknown.try_emplace(kind, FirstCell{cell, 0}).first->second;
        ++seen.count;
    }
    for (const auto& [kind, seen] : unknown)
        report.problems.push_back("tile kind " + std::to_string(kind) + " at column " +
                                  std::to_string(seen.cell % LevelColumns) + ", row " +
                                  std::to_string(seen.cell / LevelColumns) + " (" +
                                  std::to_string(seen.count) + " cells) has no tile in the tileset");
    // Infinities fail this as well as NaN, and get the same message.
    const auto finite = [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!finite(level.player)) report.problems.push_back("the player's position is not a number");
    for (std::size_t i = 0; i < level.records.size(); ++i)
        if (!finite(level.records[i].position))
            report.problems.push_back("the position of record " + std::to_string(i + 1) + " is not a number");
    // The player is written as an object too, hence the 1 added to the records.
    if (level.records.size() + 1 > MaxObjects)
        report.problems.push_back("more than " + std::to_string(MaxObjects) + " entities");
}

// Adds to the one "properties" element of `parent`, made on first use. A null `type` leaves the
// attribute out, which Tiled reads as a string.
pugi::xml_node addProperty(pugi::xml_node parent, const char* name, const char* type,
                           const std::string& value) {
    pugi::xml_node properties = parent.child("properties");
    // Goes ahead of children already there: writeMap adds the type id after addObject has appended
    // the point.
    if (!properties) properties = parent.prepend_child("properties");
    pugi::xml_node property = properties.append_child("property");
    property.append_attribute("name") = name;
    if (type) property.append_attribute("type") = type;
    property.append_attribute("value") = value.c_str();
    return property;
}

void addObject(pugi::xml_node group, int id, const std::string& type, glm::vec2 position) {
    pugi::xml_node object = group.append_child("object");
    object.append_attribute("id") = id;
    object.append_attribute("type") = type.c_str();
    const std::string x = floatText(position.x), y = floatText(position.y);
    object.append_attribute("x") = x.c_str();
    object.append_attribute("y") = y.c_str();
    // If either coordinate reads differently through floatText6 than through floatText, both go
    // into ExactProperty as one text, "x y".
    const auto keptByTiled = [](float v) { return floatText6(v) == floatText(v); };
    if (!keptByTiled(position.x) || !keptByTiled(position.y))
        addProperty(object, ExactProperty, nullptr, x + " " + y);
    object.append_child("point");
}

// Gives exactly LevelCells entries whatever the size of `tiles`: cells past its end are written as
// empty, tiles past LevelCells are left out.
std::string csvOf(const std::vector<std::uint8_t>& tiles) {
    std::string csv = "\n";
    csv.reserve(LevelCells * 2 + LevelRows);
    for (std::uint32_t cell = 0; cell < LevelCells; ++cell) {
        const std::uint8_t kind = cell < tiles.size() ? tiles[cell] : std::uint8_t{TileEmpty};
        // Gid 0 means no tile, so kinds are shifted up by one: kind 3 is written as 4. This must
        // agree with the firstgid in writeMap and the tile ids in writeTileset.
        csv += kind == TileEmpty ? "0" : std::to_string(kind + 1);  // the tileset's first gid is 1
        // Rows end in a comma too, before the line break; only the very last cell has none.
        if (cell + 1 < LevelCells) csv += ',';
        if ((cell + 1) % LevelColumns == 0) csv += '\n';
    }
    return csv;
}

// Must run before the root element is appended, as the declaration has to come first.
void startDocument(pugi::xml_document& document) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
}

std::string textOf(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace

// Builds the map in memory and returns its text, or an empty string when the level has problems.
// Problems already in the report do not count, only those added here.
std::string writeMap(const LevelBytes& bytes, const std::string& tilesetSource, Report& report) {
    const std::size_t before = report.problems.size();
    addProblemsOf(bytes, report);
    if (report.problems.size() > before) return {};
    const LevelFile& level = bytes.level;

    pugi::xml_document document;
    startDocument(document);
    pugi::xml_node map = document.append_child("map");
    map.append_attribute("version") = "1.8";
    map.append_attribute("tiledversion") = "1.8.2";
    map.append_attribute("orientation") = "orthogonal";
    map.append_attribute("renderorder") = "right-down";
    map.append_attribute("width") = LevelColumns;
    map.append_attribute("height") = LevelRows;
    map.append_attribute("tilewidth") = static_cast<int>(TileSize);
    map.append_attribute("tileheight") = static_cast<int>(TileSize);
    map.append_attribute("infinite") = 0;
    map.append_attribute("nextlayerid") = 3;
    // Objects take ids from 1, the player first: three records get 2 to 4, and the next free id is
    // 5.
    map.append_attribute("nextobjectid") = static_cast<unsigned>(level.records.size() + 2);
    // Written only when it differs from the number of records, so a map without the property has
    // them equal.
    if (bytes.count != static_cast<std::int64_t>(level.records.size()))
        addProperty(map, CountProperty, "int", std::to_string(bytes.count));
    // Raw bytes cannot stand in XML text, hence base64.
    if (!bytes.tail.empty()) addProperty(map, TailProperty, nullptr, base64Encode(bytes.tail));

    pugi::xml_node tileset = map.append_child("tileset");
    tileset.append_attribute("firstgid") = 1;
    tileset.append_attribute("source") = tilesetSource.c_str();

    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = 1;
    layer.append_attribute("name") = TileLayer;
    layer.append_attribute("width") = LevelColumns;
    layer.append_attribute("height") = LevelRows;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = "csv";
    data.append_child(pugi::node_pcdata).set_value(csvOf(level.tiles).c_str());

    pugi::xml_node group = map.append_child("objectgroup");
    group.append_attribute("id") = 2;
    group.append_attribute("name") = EntityLayer;
    int id = 1;
    addObject(group, id++, PlayerName, level.player);
    for (const LevelRecord& record : level.records) {
        // Stays null for a type id that EntityNames does not list; such a record is written as
        // OtherName with its number in a property.
        const char* name = nullptr;
        for (const EntityName& known : EntityNames)
            if (known.typeId == record.typeId) name = known.name;
        addObject(group, id, name ? name : OtherName, record.position);
        // The last child of the group is the object addObject has just appended.
        if (!name) addProperty(group.last_child(), TypeIdProperty, "int", std::to_string(record.typeId));
        ++id;
    }
    return textOf(document);
}

// Describes the image as a single row of KindCount tiles, so a tile's local id, its column and its
// kind are one number.
std::string writeTileset(const std::string& imageSource) {
    pugi::xml_document document;
    startDocument(document);
    pugi::xml_node tileset = document.append_child("tileset");
    tileset.append_attribute("version") = "1.8";
    tileset.append_attribute("tiledversion") = "1.8.2";
    tileset.append_attribute("name") = "Tiles";
    tileset.append_attribute("tilewidth") = static_cast<int>(TileSize);
    tileset.append_attribute("tileheight") = static_cast<int>(TileSize);
    tileset.append_attribute("tilecount") = KindCount;
    tileset.append_attribute("columns") = KindCount;
    pugi::xml_node image = tileset.append_child("image");
    image.append_attribute("source") = imageSource.c_str();
    image.append_attribute("width") = KindCount * static_cast<int>(TileSize);
    image.append_attribute("height") = static_cast<int>(TileSize);
    // KindCount must stay below 256, or `kind` would wrap to 0 and the loop never end; KindNames
    // needs an entry for each kind.
    for (std::uint8_t kind = 0; kind < KindCount; ++kind) {
        pugi::xml_node tile = tileset.append_child("tile");
        tile.append_attribute("id") = kind;
        tile.append_attribute("type") = KindNames[kind];
    }
    return textOf(document);
}

}  // namespace tmx
