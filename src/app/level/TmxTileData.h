#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The cells of a tile layer's <data>: CSV, base64 (raw, zlib or gzip) or one <tile> element
// each, as global tile ids with Tiled's flip flags still in their top bits, row by row.
namespace tmx {

// Fills `gids` with exactly `cells` ids; false with the reason in `problem` when the data is
// of another length, broken, or in an encoding this reader does not know. Never holds more
// than `cells` ids or 4 x `cells` inflated bytes, whatever the data claims.
bool readTileData(const pugi::xml_node& data, std::uint32_t cells, std::vector<std::uint32_t>& gids,
                  std::string& problem);

}  // namespace tmx
