/*
 * Replaces a file's contents by writing a temporary file beside it, flushing that to disk and
 * renaming it over the target, so a failure before the rename leaves the old file as it was. An
 * existing target that is not a regular file is written in place instead. Failures end in
 * failWith, which turns an errno value into the caller's error text.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/AtomicFile.h"

namespace {

bool failWith(int code, std::string& error) {
    error = std::strerror(code);
    return false;
}

// Writes every byte to `fd`, resuming after interruptions and short writes.
bool writeAll(int fd, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, at, left);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// The old way, for what cannot be renamed over: the bytes over the start of the target.
bool writeInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    // Without O_TRUNC, old bytes past the new end stay.
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return failWith(errno, error);
    const bool wrote = writeAll(fd, bytes);
    // Saved because close may overwrite errno.
    const int writeErrno = errno;
    if (::close(fd) != 0 && wrote) return failWith(errno, error);
    return wrote || failWith(writeErrno, error);
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error) {
    error.clear();
    // Through a link, the file replaced is the link's target.
    std::string target = path;
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) return failWith(EISDIR, error);
        // rename needs write permission on the directory only, so a write-protected file would be
        // replaced without this check.
        if (::access(path.c_str(), W_OK) != 0) return failWith(errno, error);
        if (!S_ISREG(old.st_mode)) return writeInPlace(path, bytes, error);
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // The same directory means the same file system, which rename requires. "data/a.lvl" gives
    // "data/.a.lvl.XXXXXX", whose X's mkstemp overwrites in place, hence the writable,
    // zero-terminated copy.
    std::string pattern = dir + "." + name + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failWith(errno, error);

    mode_t mode = 0;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        // umask can be read only by setting it, so the second call restores it. A mask of 022
        // gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file with owner-only access, so the mode is set explicitly. fsync comes
    // before the rename so that the target's name does not reach the disk ahead of its data.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temp.data(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        return failWith(code, error);
    }
    // The rename is durable once the directory is on disk too; a failure here loses nothing.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
