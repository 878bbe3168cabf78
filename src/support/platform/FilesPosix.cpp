/*
 * Answers questions about files with plain POSIX calls, passing names on as the bytes they are.
 * The two kindOf forms differ only in the stat call they make and share one translation of its
 * result.
 */
#include <sys/stat.h>

#include <cerrno>

#include "support/platform/Files.h"

namespace platform {

namespace {

// errno is read here, so nothing that may change it can be put between the stat call and this one.
// On failure the other fields keep their defaults.
FileKind fromStat(int result, const struct stat& info) {
    FileKind kind;
    if (result != 0) {
        kind.error = errno;
        return kind;
    }
    kind.directory = S_ISDIR(info.st_mode);
    kind.regular = S_ISREG(info.st_mode);
    // st_size has no portable meaning for devices and pipes, hence the 0.
    kind.size = kind.regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    return kind;
}

}  // namespace

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::filesystem::path toPath(const std::string& path) {
    return std::filesystem::path(path);
}

std::string fromPath(const std::filesystem::path& path) {
    return path.string();
}

FileKind kindOf(const std::string& path) {
    struct stat info {};
    const int result = ::stat(path.c_str(), &info);
    return fromStat(result, info);
}

FileKind kindOf(std::FILE* stream) {
    struct stat info {};
    const int result = ::fstat(fileno(stream), &info);
    return fromStat(result, info);
}

}  // namespace platform
