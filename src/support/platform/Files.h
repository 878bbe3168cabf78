#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// What differs between the platforms about files: names and their encoding, opening, and
// what a name is. File names travel through the game as UTF-8 byte strings; on Windows they
// become wide-character names at these calls only, so a level named "Café.lvl" opens there
// as on Linux.
namespace platform {

// std::fopen for a UTF-8 name (Windows: _wfopen).
std::FILE* openFile(const std::string& path, const char* mode);

// A path for the standard library from a UTF-8 name, and back.
std::filesystem::path toPath(const std::string& path);
std::string fromPath(const std::filesystem::path& path);

// What a name is, following symbolic links. `error` is an errno value when it cannot be
// told (ENOENT for a missing file), else 0.
struct FileKind {
    int error = 0;
    bool directory = false;
    bool regular = false;    // not a directory, device or pipe
    std::uint64_t size = 0;  // bytes of a regular file; 0 for anything else
};
FileKind kindOf(const std::string& path);
// The same for a file already open.
FileKind kindOf(std::FILE* stream);

}  // namespace platform
