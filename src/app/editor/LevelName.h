#pragma once

#include <cstddef>
#include <string>

// The rules for a level name the designer types to save as: letters, digits, spaces, '-'
// and '_', at most MaxChars of them, so that the file can only be one of the working
// directory's. Spaces at either end are dropped; ".lvl" is added, once: a name typed with
// it is taken without it.
struct LevelName {
    static constexpr std::size_t MaxChars = 64;

    std::string file;   // "Level2.lvl"; empty when refused
    std::string error;  // why the name was refused, for the message line; empty when accepted

    static LevelName from(const std::string& typed);
};
