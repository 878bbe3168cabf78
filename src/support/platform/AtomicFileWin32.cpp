#include <windows.h>

#include <cerrno>

#include "support/AtomicFile.h"
#include "support/platform/WideNames.h"

namespace {

using platform::errnoOf;
using platform::widen;

bool failWith(int code, std::string& error) {
    error = platform::errorText(code);
    return false;
}

// Another program holding the file open without letting it be deleted makes Windows refuse
// to replace it: found out before anything is written. (One that lets it be deleted is
// found out only by the replace itself.)
bool heldElsewhere(const std::wstring& target) {
    const HANDLE probe =
        CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return false;
}

// A new file beside `target`, named after it: ".Level.lvl.<n>". Its handle, or
// INVALID_HANDLE_VALUE with `temp` empty.
HANDLE createBeside(const std::wstring& target, std::wstring& temp) {
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 1103515245u + 12345u;
        temp = dir + L"." + name + L"." + std::to_wstring(seed % 1000000u);
        const HANDLE file =
            CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    temp.clear();
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > 1u << 20 ? 1u << 20 : static_cast<DWORD>(left);
        DWORD wrote = 0;
        if (!WriteFile(file, at, chunk, &wrote, nullptr) || wrote == 0) return false;
        at += wrote;
        left -= wrote;
    }
    return true;
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error) {
    error.clear();
    const std::wstring target = widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return failWith(EISDIR, error);
        if (attributes & FILE_ATTRIBUTE_READONLY) return failWith(EACCES, error);
        if (heldElsewhere(target)) return failWith(EBUSY, error);
    }

    std::wstring temp;
    const HANDLE file = createBeside(target, temp);
    if (file == INVALID_HANDLE_VALUE) return failWith(errnoOf(GetLastError()), error);
    bool ok = writeAll(file, bytes) && FlushFileBuffers(file);
    DWORD code = ok ? 0 : GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        code = GetLastError();
    }
    // Replaces the old file in one step; write-through: done once it is on the disk.
    if (ok &&
        !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        code = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temp.c_str());
        // A file open anywhere, even by a reader that lets it be deleted, cannot be replaced;
        // read-only ones were refused above, so a refusal here is another program's hold.
        const bool held = code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES;
        return failWith(held ? EBUSY : errnoOf(code), error);
    }
    return true;
}
