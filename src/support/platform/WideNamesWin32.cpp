/*
 * Converts names between UTF-8 and UTF-16, and turns Windows error codes into errno values and
 * those into message words. The conversions measure first and then fill a string of exactly that
 * size.
 */
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "support/platform/WideNames.h"

namespace platform {

std::wstring widen(const std::string& utf8) {
    // The system call treats a length of 0 as an error, so an empty name is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // Without a buffer the call only measures. As the length is given, no terminator is counted:
    // "é", 2 bytes in UTF-8, needs 1 wide character.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), needed);
    return wide;
}

// The reverse of widen by the same two steps: "é" goes from 1 wide character to 2 bytes.
std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

int errnoOf(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        // Even code 0 ends up here, so the result is never 0 and cannot be taken for success.
        default:
            return EIO;
    }
}

const char* errorText(int code) {
    // The C runtime's own words differ from Linux's for some of these ("Resource device").
    switch (code) {
        case ENOENT:
            return "No such file or directory";
        case EACCES:
            return "Permission denied";
        case ENOSPC:
            return "No space left on device";
        case EBUSY:
            return "In use by another program";
        case EISDIR:
            return "Is a directory";
        // EIO, the catch-all of errnoOf, has no fixed words above and gets the C library's.
        default:
            return std::strerror(code);
    }
}

}  // namespace platform
