#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Natural order of file names: runs of digits compare by their value ("Level2" before
// "Level10"), the rest by letter regardless of case. Names equal by that measure ("a01" and
// "a1", "A" and "a") are ordered by their bytes, so the order is total and the same
// everywhere.
bool naturalLess(std::string_view a, std::string_view b);

// A file name as the bitmap font can draw it: printable ASCII as it is, every other
// character (a UTF-8 sequence, a control character, a byte that is not UTF-8) as one '?'.
// A name of more than maxChars characters keeps its start and its end (where a name's
// number and extension are) around "...", maxChars characters in all. maxChars below 8 is
// taken as 8.
std::string shownFileName(std::string_view name, std::size_t maxChars);
