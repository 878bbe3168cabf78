/*
 * Converts UTF-8 names to wide characters at each system call and maps Windows attributes and
 * error codes onto the portable FileKind. The two kindOf forms gather attributes and size in their
 * own way, then leave the choice of kind to one shared helper.
 */
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "support/platform/Files.h"
#include "support/platform/WideNames.h"

namespace platform {

namespace {

// The directory flag is decided first because regular depends on it, and the size is kept only for
// a regular file.
FileKind fromAttributes(DWORD attributes, std::uint64_t size) {
    FileKind kind;
    kind.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    kind.regular = !kind.directory && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    kind.size = kind.regular ? size : 0;
    return kind;
}

}  // namespace

std::FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
}

std::filesystem::path toPath(const std::string& path) {
    return std::filesystem::path(widen(path));
}

std::string fromPath(const std::filesystem::path& path) {
    return narrow(path.wstring());
}

FileKind kindOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) {
        FileKind kind;
        kind.error = errnoOf(GetLastError());
        return kind;
    }
    // The size arrives as two 32-bit halves: high 1 and low 5 make 4294967301. The high half is
    // widened before the shift, as a 32-bit value cannot be shifted by 32.
    return fromAttributes(data.dwFileAttributes,
                          (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

FileKind kindOf(std::FILE* stream) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) {
        FileKind kind;
        kind.error = errnoOf(GetLastError());
        return kind;
    }
    // Whatever is not on a disk, such as a pipe, is marked as a device here, so that
    // fromAttributes reports it as not regular and with size 0.
    if (GetFileType(handle) != FILE_TYPE_DISK) info.dwFileAttributes |= FILE_ATTRIBUTE_DEVICE;
    return fromAttributes(info.dwFileAttributes,
                          (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
}

}  // namespace platform
