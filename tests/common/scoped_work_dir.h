#pragma once

#include <filesystem>
#include <string>

// A new private directory under the system's temporary directory, named from `prefix`
// ("qv-world" gives /tmp/qv-world-XXXXXX), removed with everything in it when the object
// goes. Tests run as parallel processes, so fixed names in a shared folder would collide.
// Entered (made the working directory) at construction unless asked to stay; leaving, and
// the destructor, return to the directory it was entered from.
class ScopedWorkDir {
public:
    enum class Entry { Enter, Stay };

    explicit ScopedWorkDir(const std::string& prefix, Entry entry = Entry::Enter);
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& dir() const { return root; }
    std::string path(const std::string& name) const { return (root / name).string(); }

    // Makes it the working directory, remembering the present one for leave().
    void enter();
    // Back to the directory enter() left; nothing when not entered.
    void leave();
    // Copies the regular files directly inside `source` (the assets, say) into it.
    void copyFilesFrom(const std::filesystem::path& source) const;

private:
    std::filesystem::path root;
    std::filesystem::path previous;
    bool entered = false;
};
