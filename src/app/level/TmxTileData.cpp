/*
 * Decodes a tile layer's data element into one 32-bit id per cell, flags included. readTileData
 * picks the reader by the encoding attribute: CSV and base64 have their own functions, and plain
 * tile elements are read in place. Base64 data may pass through inflateInto before its bytes are
 * joined into ids. Each path stops once the data exceeds the map's cell count, and data that falls
 * short is refused too. On failure `problem` holds the reason and `gids` may be partly filled.
 */
#include "app/level/TmxTileData.h"

#include <zlib.h>

#include <cstring>

#include "app/level/TmxText.h"

namespace tmx {

namespace {

std::string countProblem(std::uint64_t found, std::uint32_t cells, const char* more) {
    return "the tile data holds " + std::string(more) + std::to_string(found) + " cells; the map has " +
           std::to_string(cells);
}

// Adds at most `cells` ids and returns true for too few as well; readTileData makes that check
// afterwards.
bool readCsv(const char* text, std::uint32_t cells, std::vector<std::uint32_t>& gids, std::string& problem) {
    std::uint64_t value = 0;
    bool digits = false;
    for (const char* c = text;; ++c) {
        if (*c >= '0' && *c <= '9') {
            value = value * 10 + static_cast<std::uint64_t>(*c - '0');
            // Checked after each digit, so the 64-bit value cannot overflow however long the
            // number is.
            if (value > UINT32_MAX) {
                problem = "a tile id in the CSV data is larger than 32 bits";
                return false;
            }
            digits = true;
        } else if (*c == ',' || *c == '\0') {
            // `digits` tells a written 0 from nothing at all: "5,,7" fails at cell 2, while the
            // end of "5,7," is accepted.
            if (!digits) {
                if (*c == '\0') break;  // the end, or a trailing comma
                problem = "an empty cell in the CSV data (cell " + std::to_string(gids.size() + 1) + ")";
                return false;
            }
            if (gids.size() == cells) {
                problem = countProblem(cells, cells, "more than ");
                return false;
            }
            gids.push_back(static_cast<std::uint32_t>(value));
            value = 0;
            digits = false;
            if (*c == '\0') break;
        } else if (*c != ' ' && *c != '\n' && *c != '\r' && *c != '\t') {
            problem = "the CSV data holds a character that is not a digit or a comma";
            return false;
        }
    }
    return true;
}

// Inflates into at most `limit` bytes; one more would be past any valid layer.
bool inflateInto(const std::string& packed, bool gzip, std::size_t limit, std::string& out,
                 std::string& problem) {
    z_stream stream;
    // Zeroed allocator fields make zlib use its own allocator, and inflateInit2 reads them along
    // with the input fields.
    std::memset(&stream, 0, sizeof stream);
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        problem = "zlib could not start";
        return false;
    }
    // The spare byte tells data that is too long from data that is cut short: output reaching it
    // is past the limit. A stream of exactly limit + 1 bytes still ends normally and is refused by
    // readBase64's size check.
    out.assign(limit + 1, '\0');
    // zlib does not write through next_in; the cast just fits its non-const pointer type.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH asks for the whole stream in one call, so anything but Z_STREAM_END means it did
    // not fit or is damaged.
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = out.size() - stream.avail_out;
    // Releases zlib's state before the status is judged, so success and failure both pass through
    // it.
    inflateEnd(&stream);
    out.resize(produced);
    if (status == Z_STREAM_END) return true;
    if (produced > limit)
        problem = "the compressed tile data inflates past the map's cells";
    else
        problem = std::string("the ") + (gzip ? "gzip" : "zlib") + " tile data is broken or cut short";
    return false;
}

bool readBase64(const pugi::xml_node& data, std::uint32_t cells, std::vector<std::uint32_t>& gids,
                std::string& problem) {
    const std::string compression = data.attribute("compression").value();
    std::optional<std::string> bytes = base64Decode(data.text().get());
    if (!bytes) {
        problem = "the base64 tile data is broken";
        return false;
    }
    const std::size_t expected = std::size_t{cells} * 4;
    if (compression == "zlib" || compression == "gzip") {
        std::string inflated;
        if (!inflateInto(*bytes, compression == "gzip", expected, inflated, problem)) return false;
        bytes = std::move(inflated);
    } else if (!compression.empty()) {
        problem = "tile data compressed with " + compression + " (zlib, gzip or none can be read)";
        return false;
    }
    if (bytes->size() != expected) {
        // Ten bytes are reported as "a part cell and 2 cells".
        problem = countProblem(bytes->size() / 4, cells, bytes->size() % 4 ? "a part cell and " : "");
        return false;
    }
    gids.resize(cells);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes->data());
    for (std::uint32_t i = 0; i < cells; ++i, raw += 4)
        gids[i] = raw[0] | (raw[1] << 8) | (raw[2] << 16) | (std::uint32_t{raw[3]} << 24);
    return true;
}

}  // namespace

bool readTileData(const pugi::xml_node& data, std::uint32_t cells, std::vector<std::uint32_t>& gids,
                  std::string& problem) {
    gids.clear();
    const std::string encoding = data.attribute("encoding").value();
    // Tested before the encoding, so a chunked layer gets this reason and not a misleading cell
    // count.
    if (data.child("chunk")) {
        problem = "the tile data comes in chunks (an infinite map)";
        return false;
    }
    if (encoding == "base64") return readBase64(data, cells, gids, problem);
    // Just the base64 path unpacks, so compression with another encoding is refused here.
    if (!data.attribute("compression").empty()) {
        problem = "compressed tile data that is not base64";
        return false;
    }
    if (encoding == "csv") {
        if (!readCsv(data.text().get(), cells, gids, problem)) return false;
    } else if (encoding.empty()) {
        for (const pugi::xml_node& tile : data.children("tile")) {
            if (gids.size() == cells) {
                problem = countProblem(cells, cells, "more than ");
                return false;
            }
            // A tile element without a gid is an empty cell, id 0.
            const auto gid = parseInteger(tile.attribute("gid").as_string("0"));
            if (!gid || *gid < 0 || *gid > UINT32_MAX) {
                problem = "a <tile> whose gid is not a 32-bit tile id";
                return false;
            }
            gids.push_back(static_cast<std::uint32_t>(*gid));
        }
    } else {
        problem = "tile data in the encoding \"" + encoding + "\" (csv, base64 or XML can be read)";
        return false;
    }
    // Catches too few cells from CSV or tile elements, as too many were refused while reading. A
    // missing data element also ends here, with 0 cells.
    if (gids.size() != cells) {
        problem = countProblem(gids.size(), cells, "");
        return false;
    }
    return true;
}

}  // namespace tmx
