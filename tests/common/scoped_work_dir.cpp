#include "scoped_work_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

ScopedWorkDir::ScopedWorkDir(const std::string& prefix, Entry entry) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    root = pattern;
    if (entry == Entry::Enter) enter();
}

ScopedWorkDir::~ScopedWorkDir() {
    leave();
    // A test may have taken its own permissions away to try a failing write.
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
}

void ScopedWorkDir::enter() {
    if (!entered) previous = fs::current_path();
    fs::current_path(root);
    entered = true;
}

void ScopedWorkDir::leave() {
    if (!entered) return;
    std::error_code ignored;
    fs::current_path(previous, ignored);
    entered = false;
}

void ScopedWorkDir::copyFilesFrom(const fs::path& source) const {
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), root / entry.path().filename());
}
