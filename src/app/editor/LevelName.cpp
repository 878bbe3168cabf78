/*
 * Turns typed text into a level's file name or a reason to refuse it: spaces and one extension
 * come off, then emptiness, characters and length are checked in that order, the first failure
 * ending it.
 */
#include "app/editor/LevelName.h"

#include <string_view>

namespace {

constexpr std::string_view Extension = ".lvl";

bool allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    // Empty or all spaces ends here, so the search from the end below finds a character.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') + 1 - first);
}

// The refused character as the message line can draw it.
std::string shown(char c) {
    if (c > ' ' && c < 127) return std::string("\"") + c + "\"";
    // Without the cast, a byte above 127 would print as negative where char is signed.
    return "character " + std::to_string(static_cast<unsigned char>(c));
}

}  // namespace

LevelName LevelName::from(const std::string& typed) {
    LevelName result;
    std::string_view name = trimmed(typed);
    // Strictly longer, so ".lvl" alone stays whole and is refused for its dot; "Cave .lvl" is
    // trimmed again to "Cave".
    if (name.size() > Extension.size() && name.substr(name.size() - Extension.size()) == Extension)
        name = trimmed(name.substr(0, name.size() - Extension.size()));
    if (name.empty()) {
        result.error = "Type a name for the level first";
        return result;
    }
    for (char c : name)
        if (!allowed(c)) {
            result.error = shown(c) + " cannot be in a level name: letters, digits, spaces, - and _ only";
            return result;
        }
    if (name.size() > MaxChars) {
        result.error = "A level name has at most " + std::to_string(MaxChars) + " characters, not " +
                       std::to_string(name.size());
        return result;
    }
    result.file = std::string(name) + std::string(Extension);
    return result;
}
