/*
 * Converts floats, integers and raw bytes to and from the text a map holds. The number functions
 * rest on to_chars and from_chars, which ignore the locale, and the parsers accept a value just
 * when the whole trimmed text is used up. The base64 pair shares one alphabet and works on groups
 * of three bytes and four digits. The functions keep no state, and the parsers and the decoder
 * answer bad input with an empty optional.
 */
#include "app/level/TmxText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace tmx {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string floatText(float value) {
    std::array<char, 32> buffer;
    // to_chars writes no terminator, so the string is built from the returned end pointer.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return {buffer.data(), end};
}

std::string floatText6(float value) {
    std::array<char, 32> buffer;
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6).ptr;
    return {buffer.data(), end};
}

std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // Qt writes none, but reads it
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12px". from_chars also reads "inf" and "nan", which isfinite keeps
    // out.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "3.0" is refused, as ".0" is left over, and so is a value beyond 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes need n + 1 digits and the rest is padding: the single byte 0x41 makes the group
        // 0x410000 and the text "QQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? Alphabet[(group >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int held = 0, padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            // Padding needs at least two digits before it, since one digit's six bits cannot make
            // a byte, and it may not fill the group past four.
            if (held < 2 || ++padding + held > 4) return std::nullopt;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after the end
        // The length 64 leaves out the array's terminator, so a NUL byte is not taken for a digit.
        const char* at = std::char_traits<char>::find(Alphabet, 64, c);
        if (!at) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(at - Alphabet);
        if (++held == 4) {
            for (int k = 2; k >= 0; --k) out.push_back(static_cast<char>((group >> (8 * k)) & 0xFF));
            group = 0;
            held = 0;
        }
    }
    if (padding > 0) {
        if (held + padding != 4) return std::nullopt;
        // Moves the digits to where a full group has them. For "QQ==" the shift is 12, giving
        // 0x410000, and just the top byte is written.
        group <<= 6 * padding;
        for (int k = 2; k >= padding; --k) out.push_back(static_cast<char>((group >> (8 * k)) & 0xFF));
    } else if (held == 1) {
        return std::nullopt;
    } else if (held > 1) {  // unpadded, as some writers leave it
        group <<= 6 * (4 - held);
        // Two digits give one byte and three give two; the leftover low bits are dropped.
        for (int k = 2; k > 3 - held; --k) out.push_back(static_cast<char>((group >> (8 * k)) & 0xFF));
    }
    return out;
}

}  // namespace tmx
