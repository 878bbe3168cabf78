#pragma once

#include <string>
#include <string_view>

// Replaces the contents of the file at `path` with exactly `bytes`, so that the file is
// always either its old self or the new bytes, never a mix: the bytes go to a temporary
// file in the same directory, which is flushed to the disk and then renamed over `path`
// (a symbolic link keeps pointing at its target, which is the file replaced). The file
// keeps its permissions; a new one gets the usual ones (0666 less the umask).
//
// A path that may not be written (a read-only file or folder, a directory) is refused as an
// open for writing would be, and nothing is touched. A target that is no regular file (a
// device, a pipe) cannot be renamed over: it is written in place as before.
//
// False on failure, with the C library's words for why in `error`; the temporary file is
// removed then, and the old file is byte for byte as it was.
bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& error);
