/*
 * Makes a randomly named directory, moves the process into and out of it, and deletes it at the
 * end. The working directory belongs to the whole process, so `entered` and `previous` record
 * whether and where to go back.
 */
#include "scoped_work_dir.h"

#include <random>
#include <system_error>

namespace fs = std::filesystem;

ScopedWorkDir::ScopedWorkDir(const std::string& prefix, Entry entry) {
    // A new name, made by this process alone (create_directory is false for one that exists).
    std::random_device seed;
    std::mt19937_64 draw(seed());
    const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; root.empty(); ++attempt) {
        std::string name = prefix + "-";
        for (int i = 0; i < 6; ++i) name += letters[draw() % 36];
        std::error_code error;
        // False without an error means the name is taken, so another is drawn; a real error throws
        // at once.
        if (fs::create_directory(base / name, error)) {
            root = base / name;
            fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace, error);
        } else if (error || attempt > 100) {
            throw std::system_error(error, "create_directory " + (base / name).string());
        }
    }
    if (entry == Entry::Enter) enter();
}

ScopedWorkDir::~ScopedWorkDir() {
    // Must come before the removal, so the process isn't left standing in a deleted directory.
    leave();
    // A test may have taken its own permissions away to try a failing write.
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
}

void ScopedWorkDir::enter() {
    // A second enter() keeps the first directory; otherwise `previous` could become root itself.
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
    // copy_file throws when the name already exists in root.
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), root / entry.path().filename());
}
