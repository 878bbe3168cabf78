// Levels as Tiled maps: what the reader accepts from Tiled's many ways of saving a map, what
// it refuses (one line per problem), and that what the writer writes reads back byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/level/TmxMap.h"
#include "app/level/TmxText.h"
#include "world/Entity.h"

using ::testing::HasSubstr;

namespace {

// A few cells of each kind, in the corners and the middle: cell -> gid of the converter's tileset.
const std::map<std::uint32_t, std::uint32_t> SomeTiles = {
    {0, 1}, {1, 2}, {255, 3}, {256, 4}, {LevelCells / 2, 2}, {LevelCells - 1, 1}};

// Spreads SomeTiles over a full grid of LevelCells gids. Gid 0 is Tiled's empty cell, so each cell
// the map does not name reads as TileEmpty.
std::vector<std::uint32_t> someGids() {
    std::vector<std::uint32_t> gids(LevelCells, 0);
    for (const auto& [cell, gid] : SomeTiles) gids[cell] = gid;
    return gids;
}

// The comma goes before each gid but the first, so {1, 2, 3} gives "1,2,3" with no trailing comma.
// The form with a trailing comma is made by hand in the encoding test.
std::string csvOf(const std::vector<std::uint32_t>& gids) {
    std::string csv;
    for (std::size_t i = 0; i < gids.size(); ++i) csv += (i ? "," : "") + std::to_string(gids[i]);
    return csv;
}

// Tiled's base64 layers hold each gid as four bytes, lowest first. Shifting makes the result
// independent of the host's byte order: gid 3 becomes 03 00 00 00, and a whole map takes 16384 * 4
// = 65536 bytes.
std::string littleEndian(const std::vector<std::uint32_t>& gids) {
    std::string bytes;
    for (const std::uint32_t gid : gids)
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((gid >> (8 * k)) & 0xFF));
    return bytes;
}

// zlib's stream, or gzip's when `gzip`.
std::string deflated(const std::string& bytes, bool gzip) {
    z_stream stream;
    // Must come before deflateInit2, which reads zalloc, zfree and opaque from the stream; null
    // there selects zlib's own allocator.
    std::memset(&stream, 0, sizeof stream);
    // The window bits also choose the wrapper: MAX_WBITS (15) writes a zlib header and checksum,
    // and adding 16 writes gzip's instead. The compressed body is the same format in both.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                 Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach with the settings just made, so it
    // needs the initialised stream. With that much room a single deflate call with Z_FINISH
    // completes the stream and no loop is needed.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    // The cast is there because next_in may be declared without const; deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case. Cutting it to total_out drops the unused zero
    // bytes, which would otherwise end up in the base64 text as data after the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Wraps bytes as a <data> element; a null compression leaves the attribute out. The compression
// name is only written down, never applied, so the caller passes bytes already compressed that
// way, or deliberately mismatched ones, as the "zlib broken" and "zstd" refusals do. The line
// breaks around the text mean the reader has to skip white space.
std::string base64Data(const std::string& bytes, const char* compression) {
    return std::string("<data encoding=\"base64\"") +
           (compression ? std::string(" compression=\"") + compression + "\"" : "") + ">\n" +
           tmx::base64Encode(bytes) + "\n</data>";
}

// A level map in parts; each test changes the part it is about.
struct MapText {
    // The one shape the reader takes: 256 by 64 cells of 16 units, which is 16384 cells and a
    // level of 4096 by 1024 units.
    std::string attributes =
        R"(orientation="orthogonal" width="256" height="64" tilewidth="16" tileheight="16" infinite="0")";
    // Map-level <properties>, empty unless a test sets them. The reader looks here for "count" and
    // "tail", the parts of a level file that have no place among tiles and objects.
    std::string properties;
    std::string tilesets = R"(<tileset firstgid="1" source="Tiles.tsx"/>)";
    std::string data = "<data encoding=\"csv\">\n" + csvOf(someGids()) + "\n</data>";
    // The encoding test expects exactly this player position and one Hatman record, so a change
    // here has to be made there too.
    std::string objects = R"(<object id="1" type="Player" x="232" y="720"><point/></object>
      <object id="2" type="Hatman" x="440" y="704"><point/></object>)";
    std::string layers;  // more layers, after the level's own

    // Several tests edit the finished text with replaced(), searching for attributes exactly as
    // spelled here, such as name="tiles" width="256". Changing their order or spacing makes those
    // searches fail.
    std::string text() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" " + attributes + ">" +
               properties + tilesets + "<layer id=\"1\" name=\"tiles\" width=\"256\" height=\"64\">" + data +
               "</layer><objectgroup id=\"2\" name=\"entities\">" + objects + "</objectgroup>" + layers +
               "</map>";
    }
};

// What one call of readMap left behind. The level is only worth looking at when ok is true;
// problems and warnings are in the report either way.
struct Reading {
    bool ok = false;
    LevelBytes level;
    tmx::Report report;
};

Reading readText(const std::string& text, std::map<std::string, std::string> files = {}) {
    // emplace keeps an entry that is already there, so a test that passes its own "Tiles.tsx" gets
    // that one and the others get the tileset the converter writes.
    files.emplace("Tiles.tsx", tmx::writeTileset("Tiles.png"));
    // Stands in for the disk: a tileset's source is looked up as a key in `files`. Capturing by
    // reference is enough because the loader is used only within this call, while `files` is
    // alive.
    const tmx::TilesetLoader loader = [&files](const std::string& source, std::string& out,
                                               std::string& error) {
        const auto found = files.find(source);
        if (found == files.end()) {
            // The reader puts this text after the tileset's name, and the "missing tileset"
            // refusal expects "tileset gone.tsx: no such file".
            error = "no such file";
            return false;
        }
        out = found->second;
        return true;
    };
    Reading reading;
    reading.ok = tmx::readMap(text, loader, reading.level, reading.report);
    return reading;
}

// Checks the empty cells as well as the placed ones, so a shifted or doubled cell cannot slip
// through. A kind is its gid less one: cell 255 has gid 3 and must hold kind 2. ASSERT leaves this
// helper at the first wrong cell, which keeps a misread map from printing thousands of failures.
void expectSomeTiles(const LevelFile& level) {
    for (std::uint32_t cell = 0; cell < LevelCells; ++cell) {
        const auto placed = SomeTiles.find(cell);
        const int wanted = placed == SomeTiles.end() ? int{TileEmpty} : static_cast<int>(placed->second) - 1;
        ASSERT_EQ(level.tiles[cell], wanted) << "cell " << cell;
    }
}

// A level the writer accepts whole, used as the starting point of the writing tests. `count` is
// the record count as stored in the file and is separate from records.size(), so it has to be set
// to 2 by hand to agree with the two records.
LevelBytes sampleLevel() {
    LevelBytes level;
    for (const auto& [cell, gid] : SomeTiles) level.level.tiles[cell] = static_cast<std::uint8_t>(gid - 1);
    level.level.player = {232.f, 720.f};
    level.level.records = {{TypeHatman, {440.f, 704.f}}, {TypeProjectile, {1368.5f, 744.f}}};
    level.count = 2;
    return level;
}

// For levels the writer should accept: any problem it reports fails the calling test, though the
// text is still returned.
std::string writeText(const LevelBytes& level) {
    tmx::Report report;
    const std::string text = tmx::writeMap(level, "Tiles.tsx", report);
    EXPECT_THAT(report.problems, ::testing::IsEmpty());
    return text;
}

// Changes the first occurrence only. When `from` is missing the test fails and the text comes back
// unchanged, so a test cannot pass quietly because its edit never happened.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// ---- What Tiled may save, all read as the same level ----

struct Variant {
    // One way of saving the sample map. `files` holds the tilesets the map names, by source path;
    // Tiles.tsx is supplied by readText when it is not among them.
    const char* name;
    MapText map;
    std::map<std::string, std::string> files;
};

TEST(TmxReadTest, EveryEncodingAndTilesetFormReadsTheSameLevel) {
    // The same gids feed the base64, zlib and gzip variants, so those differ from each other only
    // in their wrapping.
    const std::string bytes = littleEndian(someGids());
    const std::string typedTiles = R"(<image source="Tiles.png" width="64" height="16"/>
        <tile id="0" class="Floor"/><tile id="1" class="Wall"/><tile id="2" class="Spike"/><tile id="3" class="Win"/>)";
    // Tiled keeps flips and rotation in the top four bits of a gid. One flag on each of four
    // placed cells makes the reader mask all four: cell 0 becomes 0x80000001 and must still read
    // as gid 1.
    std::vector<std::uint32_t> flipped = someGids();
    flipped[0] |= 0x80000000u, flipped[1] |= 0x40000000u, flipped[255] |= 0x20000000u,
        flipped[256] |= 0x10000000u;
    std::vector<std::uint32_t> shifted = someGids();  // the level's tileset after a 100-tile one
    // Empty cells stay 0, as gid 0 belongs to no tileset. The others move past the 100 tiles of
    // the first tileset: gid 3 becomes 103, which less the second firstgid of 101 is tile 2, the
    // Spike.
    for (std::uint32_t& gid : shifted) gid = gid ? gid + 100 : 0;
    // In the XML form each cell is an element, and an empty one has no gid attribute at all, so
    // the reader has to take a missing gid as 0.
    std::string xmlTiles = "<data>";
    for (const std::uint32_t gid : someGids())
        xmlTiles += gid ? "<tile gid=\"" + std::to_string(gid) + "\"/>" : "<tile/>";
    xmlTiles += "</data>";

    // Entries are filled by index, so a new variant needs the size raised along with it.
    std::vector<Variant> table(12);
    table[0] = {"csv", MapText{}, {}};
    table[1] = {"csv, trailing comma and CRLF", MapText{}, {}};
    // A comma after the last cell must not count as the start of a 16385th, and the carriage
    // return must be passed over like other white space.
    table[1].map.data = replaced(table[1].map.data, "\n</data>", ",\r\n</data>");
    table[2] = {"base64", MapText{}, {}};
    table[2].map.data = base64Data(bytes, nullptr);
    table[3] = {"xml tiles", MapText{}, {}};
    table[3].map.data = xmlTiles;
    table[4] = {"flip flags", MapText{}, {}};
    table[4].map.data = "<data encoding=\"csv\">" + csvOf(flipped) + "</data>";
    table[5] = {"embedded tileset, class", MapText{}, {}};
    table[5].map.tilesets =
        "<tileset firstgid=\"1\" name=\"Tiles\" tilecount=\"4\">" + typedTiles + "</tileset>";
    // The image path is relative to art/, so it differs from the plain "Tiles.png" of the other
    // variants and still has to be known as the level's sheet.
    table[6] = {
        "external tileset elsewhere", MapText{}, {{"art/level.tsx", tmx::writeTileset("../Tiles.png")}}};
    table[6].map.tilesets = R"(<tileset firstgid="1" source="art/level.tsx"/>)";
    // With no type on any tile, the sheet's file name is what makes them level tiles, each taking
    // its kind from its id. The same tileset with Other.png is refused further down.
    table[7] = {"the sheet's tiles untyped", MapText{}, {}};
    table[7].map.tilesets =
        R"(<tileset firstgid="1" name="t"><image source="../assets/Tiles.png"/></tileset>)";
    table[8] = {"after another tileset",
                MapText{},
                {{"deco.tsx", R"(<tileset name="d" tilecount="100"><image source="d.png"/></tileset>)"}}};
    table[8].map.tilesets =
        R"(<tileset firstgid="1" source="deco.tsx"/><tileset firstgid="101" source="Tiles.tsx"/>)";
    table[8].map.data = "<data encoding=\"csv\">" + csvOf(shifted) + "</data>";
    table[9] = {"base64 zlib", MapText{}, {}};
    table[9].map.data = base64Data(deflated(bytes, false), "zlib");
    table[10] = {"base64 gzip", MapText{}, {}};
    table[10].map.data = base64Data(deflated(bytes, true), "gzip");
    // Maps exported before the Checkpoint kind came name a tileset of four tiles.
    table[11] = {
        "a tileset of the four kinds before checkpoints",
        MapText{},
        {{"Tiles.tsx", R"(<tileset version="1.8" name="Tiles" tilewidth="16" tileheight="16" tilecount="4"
                 columns="4"><image source="Tiles.png" width="64" height="16"/><tile id="0" type="Floor"/>
                 <tile id="1" type="Wall"/><tile id="2" type="Spike"/><tile id="3" type="Win"/></tileset>)"}}};

    for (const Variant& variant : table) {
        SCOPED_TRACE(variant.name);
        const Reading read = readText(variant.map.text(), variant.files);
        ASSERT_TRUE(read.ok) << ::testing::PrintToString(read.report.problems);
        expectSomeTiles(read.level.level);
        EXPECT_EQ(read.level.level.player, glm::vec2(232.f, 720.f));
        // The record count is asserted first because the next line indexes the vector.
        ASSERT_EQ(read.level.level.records.size(), 1u);
        EXPECT_EQ(read.level.level.records[0].typeId, TypeHatman);
    }
}

// A class wins over a type, and the name serves when neither is given. Points are taken as they
// are; a sized object is read at its centre, so 16 by 32 at (10, 20) gives (18, 36). A tile
// object, one with a gid, is anchored at its bottom left in Tiled, so y = 52 has its top at 52 -
// 32 = 20 and the same centre. The last case shows that the edge y = 1024 is inside and that a
// negative type id is kept.
TEST(TmxReadTest, ObjectsAreNamedByClassTypeOrNameAndPlacedByTheirCentre) {
    const struct {
        const char* object;
        std::int32_t typeId;
        glm::vec2 position;
    } cases[] = {
        {R"(<object id="3" type="Stink" x="10" y="20"><point/></object>)", TypeProjectile, {10.f, 20.f}},
        {R"(<object id="3" class="Hatman" x="10" y="20"><point/></object>)", TypeHatman, {10.f, 20.f}},
        {R"(<object id="3" class="Hatman" type="Stink" x="10" y="20"><point/></object>)",
         TypeHatman,
         {10.f, 20.f}},
        {R"(<object id="3" name="Hatman" x="10" y="20"><point/></object>)", TypeHatman, {10.f, 20.f}},
        {R"(<object id="3" type="Hatman" x="10" y="20" width="16" height="32"/>)", TypeHatman, {18.f, 36.f}},
        {R"(<object id="3" type="Hatman" x="10" y="20" width="16" height="32"><ellipse/></object>)",
         TypeHatman,
         {18.f, 36.f}},
        {R"(<object id="3" gid="1" type="Hatman" x="10" y="52" width="16" height="32"/>)",
         TypeHatman,
         {18.f, 36.f}},
        {R"(<object id="3" type="Entity" x="0" y="1024"><properties><property name="typeId" type="int" value="-9"/>
            </properties><point/></object>)",
         -9,
         {0.f, 1024.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        MapText map;
        // The player is known by name alone and put away from the tested positions, so the single
        // record left must come from the case's object.
        map.objects = std::string(R"(<object id="1" name="Player" x="8" y="8"><point/></object>)") + c.object;
        const Reading read = readText(map.text());
        ASSERT_TRUE(read.ok) << ::testing::PrintToString(read.report.problems);
        ASSERT_EQ(read.level.level.records.size(), 1u);
        EXPECT_EQ(read.level.level.records[0].typeId, c.typeId);
        EXPECT_EQ(read.level.level.records[0].position, c.position);
        EXPECT_EQ(read.level.level.player, glm::vec2(8.f, 8.f));
    }
}

// Foreign layers each give one warning in document order, followed by a single one for all flipped
// cells. The decor layer holds just one cell, which shows that data of ignored layers is not
// checked for size.
TEST(TmxReadTest, OtherLayersAndFlipsAreWarnedAboutNotRefused) {
    MapText map;
    map.data =
        "<data encoding=\"csv\">" + csvOf(std::vector<std::uint32_t>(LevelCells, 0x80000001u)) + "</data>";
    map.layers = R"(<layer id="3" name="decor" width="256" height="64"><data encoding="csv">0</data></layer>
        <objectgroup id="4" name="notes"/><imagelayer id="5" name="sky"/><group id="6" name="more"/>)";
    const Reading read = readText(map.text());
    ASSERT_TRUE(read.ok) << ::testing::PrintToString(read.report.problems);
    EXPECT_THAT(read.report.warnings,
                ::testing::ElementsAre(HasSubstr("layer \"decor\""), HasSubstr("objectgroup \"notes\""),
                                       HasSubstr("imagelayer \"sky\""), HasSubstr("group \"more\""),
                                       HasSubstr("16384 flipped")));
    // 0x80000001 without its flag is gid 1, the Floor.
    EXPECT_EQ(read.level.level.tiles[100], TileFloor);
}

// ---- Refusals: one line per problem, and never a level ----

struct Refusal {
    // `problems` must be complete as well as in order: the loop compares the number of lines, so
    // an extra line from the reader fails the case too.
    const char* name;
    std::string text;
    std::vector<const char*> problems;  // a part of each line, in order
};

// These small helpers each replace one part of a map that is otherwise good, so the problems
// reported can only come from that part.
std::string withData(const std::string& data) {
    MapText map;
    map.data = data;
    return map.text();
}
std::string withTilesets(const std::string& tilesets) {
    MapText map;
    map.tilesets = tilesets;
    return map.text();
}
std::string withObjects(const std::string& objects) {
    MapText map;
    map.objects = objects;
    return map.text();
}
std::string csvData(const std::string& body) {
    return "<data encoding=\"csv\">" + body + "</data>";
}

TEST(TmxReadTest, WhatCannotBeALevelIsRefusedOneLineEach) {
    const std::string bytes = littleEndian(someGids());
    std::string cut = deflated(bytes, false);
    // Half of a valid stream: the header is fine and inflating starts well, so the fault shows
    // only when the input runs out.
    cut.resize(cut.size() / 2);
    // The kinds take gids 1 to TileKindCount, so this fills the map with gid 6, and the last cell
    // gets 77. The reader should group them into two lines, 16383 cells and 1 cell, each naming
    // the first cell where the id appears.
    std::vector<std::uint32_t> unknown(LevelCells, TileKindCount + 1);  // the first past the kinds
    unknown.back() = 77;
    const std::string player = R"(<object id="1" type="Player" x="8" y="8"/>)";
    std::string tooManyObjects = player;
    // With the player this makes 10001 objects, one past the limit. The 65 tilesets below are
    // likewise one past theirs.
    for (int i = 0; i < 10000; ++i) tooManyObjects += R"(<object type="Hatman" x="8" y="8"/>)";
    std::string tooManyTilesets;
    for (int i = 0; i < 65; ++i) tooManyTilesets += R"(<tileset firstgid="1" source="Tiles.tsx"/>)";
    // Thirty-two levels of entities, each twice the one before: expanded, billions of "lol"s.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE map [<!ENTITY lol0 \"lol\">";
    // Each entity is the one before it written twice, so lol31 would expand to 2^31 copies of
    // "lol", over six billion characters.
    for (int i = 1; i < 32; ++i)
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"&lol" + std::to_string(i - 1) + ";&lol" +
                  std::to_string(i - 1) + ";\">";
    const std::string laughing =
        withObjects(R"(<object id="1" type="&lol31;" x="8" y="8"><point/></object>)");
    // The DOCTYPE has to stand between the XML declaration and the root element. `laughs` already
    // has a declaration, so the one text() wrote is dropped by starting at "<map".
    laughs += "]>" + laughing.substr(laughing.find("<map"));
    MapText wrongShape;
    // Five attributes are wrong and the height is right, so the reader must report five lines and
    // not stop at the first.
    wrongShape.attributes =
        R"(orientation="isometric" width="255" height="64" tilewidth="32" tileheight="x" infinite="1")";
    MapText twoTileLayers;
    twoTileLayers.layers = R"(<layer id="7" name="tiles"><data encoding="csv">1</data></layer>)";
    // The count is past what 32 bits hold, and a single base64 character carries 6 bits, too few
    // for one byte.
    MapText badExtras;
    badExtras.properties = R"(<properties><property name="count" type="int" value="99999999999"/>
        <property name="tail" value="A"/></properties>)";

    // Most limits are tried one step past: 2^32 for a gid, 16385 CSV cells, one byte over the
    // document size. Dropping one byte of 65536 leaves 16383 whole cells and three bytes, hence "a
    // part cell". The gzip case holds 64 MiB of zeros where a map needs 64 KiB, so inflating has
    // to stop at the map's size. A Hatman at x = 5000 gives two lines, for being outside and for
    // the missing player.
    const std::vector<Refusal> table = {
        {"not XML", "<map><layer>", {"not XML"}},
        {"no map", "<?xml version=\"1.0\"?><tileset/>", {"no <map> element"}},
        {"too large", std::string(tmx::MaxDocumentBytes + 1, ' '), {"larger than 8 MiB"}},
        {"entities are not expanded", laughs, {"object 1 is a \"&lol31;\"", "no Player"}},
        {"wrong shape",
         wrongShape.text(),
         {"isometric", "infinite", "width is \"255\"", "tilewidth is \"32\"", "tileheight is \"x\""}},
        {"no level layers",
         replaced(replaced(MapText{}.text(), "name=\"tiles\"", "name=\"floor\""), "name=\"entities\"",
                  "name=\"things\""),
         {"no tile layer named \"tiles\"", "no object group named \"entities\""}},
        {"two tile layers", twoTileLayers.text(), {"more than one layer \"tiles\""}},
        {"layer of another size",
         replaced(MapText{}.text(), R"(name="tiles" width="256")", R"(name="tiles" width="16")"),
         {"tile layer's width is \"16\""}},
        {"CSV short", withData(csvData("1,2,3")), {"holds 3 cells; the map has 16384"}},
        {"CSV long", withData(csvData(csvOf(someGids()) + ",0")), {"more than 16384 cells"}},
        {"CSV letter", withData(csvData("1,a")), {"not a digit or a comma"}},
        {"CSV empty cell", withData(csvData("1,,2")), {"an empty cell in the CSV data (cell 2)"}},
        {"CSV over 32 bits", withData(csvData("4294967296")), {"larger than 32 bits"}},
        {"compressed CSV",
         withData(R"(<data encoding="csv" compression="zlib">1</data>)"),
         {"compressed tile data that is not base64"}},
        {"base64 broken", withData(R"(<data encoding="base64">AA!A</data>)"), {"base64 tile data is broken"}},
        {"base64 short",
         withData(base64Data(bytes.substr(1), nullptr)),
         {"holds a part cell and 16383 cells"}},
        {"zlib broken",
         withData(base64Data("not zlib at all", "zlib")),
         {"zlib tile data is broken or cut short"}},
        {"zlib cut short", withData(base64Data(cut, "zlib")), {"zlib tile data is broken or cut short"}},
        {"gzip bomb",
         withData(base64Data(deflated(std::string(64u << 20, '\0'), true), "gzip")),
         {"inflates past the map's cells"}},
        {"zstd", withData(base64Data(bytes, "zstd")), {"compressed with zstd"}},
        {"chunks",
         withData(R"(<data encoding="csv"><chunk x="0" y="0" width="16" height="16">1</chunk></data>)"),
         {"comes in chunks"}},
        {"unknown encoding", withData(R"(<data encoding="hex">00</data>)"), {"encoding \"hex\""}},
        {"unknown tiles, one line per id",
         withData(csvData(csvOf(unknown))),
         {"tile id 6 at column 0, row 0 (16383 cells) is not a level tile",
          "tile id 77 at column 255, row 63 (1 cells)"}},
        {"tile of another type",
         withTilesets(
             R"(<tileset firstgid="1" name="t"><image source="Tiles.png"/><tile id="1" type="Grass"/></tileset>)"),
         {"tile id 2 at column 1, row 0"}},
        {"untyped tile of another sheet",
         withTilesets(R"(<tileset firstgid="1" name="t"><image source="Other.png"/></tileset>)"),
         {"tile id 1 at column 0, row 0", "tile id 2", "tile id 3", "tile id 4"}},
        {"missing tileset",
         withTilesets(R"(<tileset firstgid="1" source="gone.tsx"/>)"),
         {"tileset gone.tsx: no such file"}},
        {"tileset not XML",
         withTilesets(R"(<tileset firstgid="1" source="bad.tsx"/>)"),
         {"tileset bad.tsx: not XML"}},
        {"bad firstgid",
         withTilesets(R"(<tileset firstgid="0" source="Tiles.tsx"/>)"),
         {"firstgid is not a tile id"}},
        {"too many tilesets", withTilesets(tooManyTilesets), {"more than 64 tilesets"}},
        {"no player",
         withObjects(R"(<object id="2" type="Hatman" x="5000" y="10"><point/></object>)"),
         {"object 2 (Hatman) at (5000, 10) is outside the level", "no Player object"}},
        {"two players",
         withObjects(player + R"(<object id="5" name="Player" x="9" y="8"/>)"),
         {"2 Player objects (ids 1, 5); a level has one"}},
        {"unknown objects",
         withObjects(player + R"(<object id="2" type="Tree" x="8" y="8"/><object id="3" x="8"/>)"),
         {"object 2 is a \"Tree\"; an entity is one of Player, Hatman, Stink or Entity",
          "object 3 is untyped"}},
        {"entity without a type id",
         withObjects(player + R"(<object id="2" type="Entity" x="8" y="8"/>)"),
         {"object 2: an Entity needs an int property \"typeId\""}},
        {"coordinates",
         withObjects(player + R"(<object id="2" type="Hatman" x="1e999" y="8"/>
            <object id="3" type="Hatman" x="1" y="-0.5"/>)"),
         {"object 2: x is not a number", "object 3 (Hatman) at (1, -0.5) is outside"}},
        {"too many objects", withObjects(tooManyObjects), {"more than 10000 objects"}},
        {"bad extras", badExtras.text(), {"\"count\" is not a 32-bit int", "\"tail\" is not base64"}},
    };
    for (const Refusal& refusal : table) {
        SCOPED_TRACE(refusal.name);
        // bad.tsx is an unclosed tag, offered to every case but named by just the one about a
        // tileset that is not XML.
        const Reading read = readText(refusal.text, {{"bad.tsx", "<tileset"}});
        EXPECT_FALSE(read.ok);
        // Asserted before the loop, which indexes the reported lines by the expected ones.
        ASSERT_EQ(read.report.problems.size(), refusal.problems.size())
            << ::testing::PrintToString(read.report.problems);
        for (std::size_t i = 0; i < refusal.problems.size(); ++i)
            EXPECT_THAT(read.report.problems[i], HasSubstr(refusal.problems[i]));
    }
}

// 200000 nested groups are about 3 MB of text, below the 8 MiB limit, so the map is parsed and not
// turned away for its size. One stack frame per level would risk exhausting the stack.
TEST(TmxReadTest, DeepNestingIsReadWithoutRecursion) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<group>";
    for (int i = 0; i < 200000; ++i) deep += "</group>";
    MapText map;
    map.layers = deep;
    const Reading read = readText(map.text());
    EXPECT_TRUE(read.ok);
    // Only the outermost group is warned about; what lies inside an ignored group adds no lines.
    EXPECT_EQ(read.report.warnings.size(), 1u);
}

// ---- Writing, and reading back ----

TEST(TmxWriteTest, WhatIsWrittenReadsBackByteForByte) {
    // Each case changes a fresh sampleLevel(). The lambdas capture nothing, which is what lets
    // them convert to plain function pointers.
    const struct {
        const char* name;
        void (*change)(LevelBytes&);
    } cases[] = {
        {"plain", [](LevelBytes&) {}},
        {"checkpoints",
         [](LevelBytes& l) { l.level.tiles[5] = l.level.tiles[LevelCells - 2] = TileCheckpoint; }},
        {"no records", [](LevelBytes& l) { l.level.records.clear(), l.count = 0; }},
        {"other type ids",
         [](LevelBytes& l) {
             // The count is raised with the records, so this case tests only a type id without an
             // object name of its own. The count that disagrees is a separate case.
             l.level.records.push_back({TypeEnemy, {1.f, 2.f}});
             l.count = 3;
         }},
        {"count and tail", [](LevelBytes& l) { l.count = 7, l.tail = std::string("\0\1\2\xff\x80", 5); }},
        {"negative count", [](LevelBytes& l) { l.count = -4; }},
        {"positions Tiled would round",
         [](LevelBytes& l) {
             l.level.player = {1234.567f, 0.1f}, l.level.records[0].position = {4095.9999f, 1e-7f};
         }},
        {"edges",
         [](LevelBytes& l) {
             // Positions exactly on the level's edges are accepted. Negative zero equals zero in a
             // comparison but has its sign bit set, so only the byte comparison below notices when
             // the sign is lost.
             l.level.player = {0.f, LevelHeight}, l.level.records[0].position = {LevelWidth, -0.f};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBytes level = sampleLevel();
        c.change(level);
        const Reading read = readText(writeText(level));
        ASSERT_TRUE(read.ok) << ::testing::PrintToString(read.report.problems);
        EXPECT_THAT(read.report.warnings, ::testing::IsEmpty());
        // Compares the files' bytes, not the fields, which covers the stored count, the tail and
        // the exact bits of every position at once.
        EXPECT_EQ(read.level.write(), level.write());
    }
}

TEST(TmxWriteTest, ExactPositionsSurviveTiledsRoundingUntilTheObjectMoves) {
    LevelBytes level = sampleLevel();
    level.level.player = {1234.567f, 720.f};
    const std::string written = writeText(level);
    // Makes sure the attribute the two edits below look for is really there, spelled this way.
    ASSERT_THAT(written, HasSubstr(R"(x="1234.567")"));
    // Tiled keeps six digits of x and the property; moved in Tiled, x is whatever it says.
    const std::string resaved = replaced(written, R"(x="1234.567")", R"(x="1234.57")");
    // 1234.57 is what the exact value rounds to, so the reader takes the object as unmoved and
    // restores 1234.567.
    EXPECT_EQ(readText(resaved).level.level.player, level.level.player);
    const std::string moved = replaced(written, R"(x="1234.567")", R"(x="1300")");
    // 1300 is no rounding of the exact x, so the attribute wins. y was not touched and stays 720.
    EXPECT_EQ(readText(moved).level.level.player, glm::vec2(1300.f, 720.f));
}

// Bad tiles are grouped by kind with the first cell and a count: cells 3 and 9 share one line, and
// cell 700 is 2 * 256 + 188, so column 188, row 2. Infinity is refused in the same words as NaN,
// records are numbered from 1, and any problem makes the writer return an empty text.
TEST(TmxWriteTest, WhatAMapCannotShowIsRefusedOneLineEach) {
    LevelBytes level = sampleLevel();
    level.level.tiles[3] = 7;
    level.level.tiles[9] = 7;
    level.level.tiles[700] = 200;
    level.level.player.x = std::numeric_limits<float>::quiet_NaN();
    level.level.records[1].position.y = std::numeric_limits<float>::infinity();
    tmx::Report report;
    EXPECT_EQ(tmx::writeMap(level, "Tiles.tsx", report), "");
    EXPECT_THAT(report.problems,
                ::testing::ElementsAre(HasSubstr("tile kind 7 at column 3, row 0 (2 cells)"),
                                       HasSubstr("tile kind 200 at column 188, row 2 (1 cells)"),
                                       HasSubstr("player's position is not a number"),
                                       HasSubstr("record 2 is not a number")));
}

// LevelBytes must give back the bytes it read even when the stored count and the real records
// disagree. With a count of 5 but data for two records, it keeps 5, reads two and leaves the 3
// extra bytes as the tail. With a count of -1 it reads none, so both records, 12 bytes each,
// become a 24-byte tail. The search for the count's bytes cannot match in the tiles: the only tile
// of kind 2, at cell 255, is followed by a 3.
TEST(LevelBytesTest, KeepsWhatTheLevelFileReaderPassesOver) {
    LevelBytes level = sampleLevel();
    const std::string whole = level.write();
    const struct {
        const char* name;
        std::string bytes;
        std::int32_t count;
        std::size_t records;
        std::size_t tail;
    } cases[] = {
        {"exact", whole, 2, 2, 0},
        {"longer old file", whole + std::string(17, 'x'), 2, 2, 17},
        {"count past the records",
         replaced(whole, std::string("\2\0\0\0", 4), std::string("\5\0\0\0", 4)) + "abc", 5, 2, 3},
        {"negative count", replaced(whole, std::string("\2\0\0\0", 4), std::string("\xff\xff\xff\xff", 4)),
         -1, 0, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBytes read;
        ASSERT_TRUE(read.read(c.bytes));
        EXPECT_EQ(read.count, c.count);
        EXPECT_EQ(read.level.records.size(), c.records);
        EXPECT_EQ(read.tail.size(), c.tail);
        EXPECT_EQ(read.write(), c.bytes);
    }
    // One byte less than the fixed part is refused; a file needs at least that much, while missing
    // records are tolerated.
    EXPECT_FALSE(LevelBytes().read(whole.substr(0, LevelFile::FixedBytes - 1)));
}

TEST(TmxTextTest, Base64DecodesWhatEncodeWritesAndRefusesTheRest) {
    // Lengths 0 to 4 cover each padding: "a" needs two signs, "ab" one, "abc" none, and four bytes
    // start a second group. The last string is given its length because it begins with a zero
    // byte.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                     std::string("\0\xff\x10\x80", 4)})
        EXPECT_EQ(tmx::base64Decode(tmx::base64Encode(bytes)), bytes);
    // White space is skipped anywhere, even inside a group of four, as maps wrap and indent their
    // data.
    EXPECT_EQ(tmx::base64Decode(" YW\nJj "), "abc");
    EXPECT_EQ(tmx::base64Decode("YWI"), "ab");  // unpadded
    // In turn: too few bits for a byte, padding cut short, too much padding, data after the
    // padding, a character outside the alphabet, and padding before the data.
    for (const char* broken : {"Y", "YQ=", "Y===", "YQ==YQ==", "YQ!=", "=YQ="})
        EXPECT_FALSE(tmx::base64Decode(broken)) << broken;
}

}  // namespace
