#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text forms shared by the map reader and writer: numbers as Tiled writes and reads them
// (never the C locale's), and base64.
namespace tmx {

// The shortest text that reads back as the same float.
std::string floatText(float value);
// The text Tiled keeps of a coordinate it re-saves: six significant digits.
std::string floatText6(float value);
// A whole attribute or property as a number; nothing when it is not one (or out of range).
std::optional<double> parseNumber(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

std::string base64Encode(std::string_view bytes);
// Skips whitespace; nothing on any other character outside the alphabet or a broken end.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace tmx
