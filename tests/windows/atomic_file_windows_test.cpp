// A save on Windows replaces the level whole or not at all: a temporary file beside it,
// flushed, moved over it in one step. What Windows refuses (a read-only file, a file
// another program holds open) is refused before anything is written, and said why.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/AtomicFile.h"
#include "support/temp_dir.h"

namespace {

class AtomicFileWindowsTest : public TempDirTest {
protected:
    // Counts regular files directly in the test folder, subfolders left out, so a temporary file
    // that was not removed raises the number.
    std::size_t filesInFolder() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) count += entry.is_regular_file();
        return count;
    }
};

// The old content is far longer than the new, so bytes left from an overwrite in place would show
// up in the comparison.
TEST_F(AtomicFileWindowsTest, ReplacesAnExistingFileAndMakesAMissingOne) {
    std::string error;
    const std::string file = path("Level.lvl");
    writeFile(file, std::string(5000, 'o'));
    ASSERT_TRUE(replaceFileContents(file, "new", error)) << error;
    EXPECT_EQ(readFile(file), "new");
    ASSERT_TRUE(replaceFileContents(path("Fresh.lvl"), "made", error)) << error;
    EXPECT_EQ(readFile(path("Fresh.lvl")), "made");
    EXPECT_EQ(filesInFolder(), 2u) << "no temporary file left behind";
}

// Each case sets up one obstacle, tries to save, then checks the message, the old bytes and the
// file count. Cleaning up at the end of a pass matters as much as the checks, because the next
// pass uses the same file name.
TEST_F(AtomicFileWindowsTest, RefusalsLeaveTheOldBytesAndSayWhy) {
    const std::string old(3000, 'o');
    struct Case {
        const char* name;
        std::string expected;
        // Makes the refusal happen; returns what undoes it (a handle to close), or null.
        HANDLE (*prepare)(const std::wstring& file);
    };
    const Case cases[] = {
        {"a read-only file", "Permission denied",
         [](const std::wstring& file) -> HANDLE {
             // Leaves no handle to close; the attribute is cleared at the end of the loop.
             SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
             return nullptr;
         }},
        {"held open by another program, no deleting allowed", "In use by another program",
         [](const std::wstring& file) {
             // FILE_SHARE_DELETE is left out, so as long as this handle is open Windows refuses to
             // delete the file or move another over it.
             return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         }},
        {"held open by a reader that lets it be deleted", "In use by another program",
         [](const std::wstring& file) {
             // Sharing deletion as well must not change the outcome: the save is still refused,
             // with the same message as above.
             return CreateFileW(file.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         }},
        {"a folder of that name", "Is a directory", nullptr},
        {"in a folder that does not exist", "No such file or directory", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = path("Level.lvl");
        // Removes the file or folder of the previous case; remove_all copes with both, and with
        // nothing being there.
        std::filesystem::remove_all(dir / "Level.lvl");
        // The case's name selects the setup here, so renaming one in the table means changing it
        // here too.
        if (std::string(c.name) == "a folder of that name")
            std::filesystem::create_directory(file);
        else if (std::string(c.name) == "in a folder that does not exist")
            file = path("missing/Level.lvl");
        else
            writeFile(file, old);
        const std::wstring wide = std::filesystem::path(file).wstring();
        const HANDLE held = c.prepare ? c.prepare(wide) : nullptr;
        if (c.prepare && held != nullptr) {
            // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null. Without an open
            // handle the save would meet no obstacle, so the test stops here.
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }

        std::string error;
        EXPECT_FALSE(replaceFileContents(file, "new bytes", error));
        EXPECT_EQ(error, c.expected);
        // The handle is closed and the read-only attribute lifted before the next pass, which
        // could not remove or rewrite the file otherwise.
        if (held) CloseHandle(held);
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        // False for the folder and for the path in a missing folder, which have no old bytes to
        // compare.
        if (std::filesystem::is_regular_file(file)) {
            EXPECT_EQ(readFile(file), old);
        }
        // One file where the level exists, none in the last two cases.
        EXPECT_LE(filesInFolder(), 1u) << "no temporary file left behind";
    }
}

}  // namespace
