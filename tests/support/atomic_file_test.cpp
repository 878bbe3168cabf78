// A save replaces the file whole or not at all: the ways a write fails midway, each leaving
// the old bytes and no temporary file behind.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/AtomicFile.h"
#include "support/temp_dir.h"

namespace {

class AtomicFileTest : public TempDirTest {
protected:
    // Names in the directory besides `keep`: what a failed or killed save left lying around.
    std::size_t strayFiles(const std::string& keep) const {
        std::size_t stray = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename() != keep) ++stray;
        return stray;
    }

    // Runs `body` in a child process and returns its exit status (-1: killed by a signal).
    static int inChild(const std::function<int()>& body) {
        const pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(AtomicFileTest, ReplacesWithExactlyTheNewBytesAndKeepsThePermissions) {
    const std::string file = path("Level.lvl");
    writeFile(file, std::string(1000, 'o'));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::string error;
    ASSERT_TRUE(replaceFileContents(file, "new", error)) << error;
    EXPECT_EQ(readFile(file), "new");  // shorter than the old: no old tail behind it
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    EXPECT_EQ(strayFiles("Level.lvl"), 0u);

    // Through a link the target is replaced and the link stays a link.
    const std::string link = path("Link.lvl");
    std::filesystem::create_symlink(file, link);
    ASSERT_TRUE(replaceFileContents(link, "again", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(file), "again");
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string old(20000, 'o');
    const std::string bigger(40000, 'n');
    struct Case {
        const char* name;
        std::function<bool(const std::string& file)> prepare;  // false: not possible here
        std::function<int(const std::string& file)> save;      // 0 when the save failed
        const char* keep;                                      // the one name left in the folder
    };
    const auto plainSave = [&](const std::string& file) {
        std::string error;
        return replaceFileContents(file, bigger, error) ? 1 : 0;
    };
    const Case cases[] = {
        {"a file-size limit below the new size (writes fail with EFBIG)",
         [&](const std::string& file) {
             writeFile(file, old);
             return true;
         },
         [&](const std::string& file) {
             return inChild([&] {
                 signal(SIGXFSZ, SIG_IGN);
                 const rlimit limit{30000, 30000};
                 setrlimit(RLIMIT_FSIZE, &limit);
                 std::string error;
                 return replaceFileContents(file, bigger, error) || error != "File too large" ? 1 : 0;
             });
         },
         "Level.lvl"},
        {"a read-only folder",
         [&](const std::string& file) {
             writeFile(file, old);
             std::filesystem::permissions(
                 dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
             return geteuid() != 0;  // root writes anyway
         },
         plainSave, "Level.lvl"},
        {"/dev/full through a link",
         [&](const std::string& file) {
             std::filesystem::create_symlink("/dev/full", file);
             return true;
         },
         plainSave, "Level.lvl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry);
        const std::string file = path("Level.lvl");
        if (!c.prepare(file)) continue;
        const bool wasLink = std::filesystem::is_symlink(file);
        EXPECT_EQ(c.save(file), 0) << "the save must fail";
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        if (wasLink)
            EXPECT_TRUE(std::filesystem::is_symlink(file));
        else
            EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(strayFiles(c.keep), 0u);
    }
}

// Saves of a large file killed at many moments: every time the file reads as the old bytes
// or the new, never a mix or a cut.
TEST_F(AtomicFileTest, AKilledSaveLeavesTheOldFileOrTheNew) {
    const std::string file = path("Level.lvl");
    const std::string old(4 << 20, 'o');
    const std::string fresh(4 << 20, 'n');
    writeFile(file, old);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (;;) {
                std::string error;
                replaceFileContents(file, round % 2 ? old : fresh, error);
            }
        }
        usleep(static_cast<useconds_t>(2000 + 3000 * round));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string now = readFile(file);
        ASSERT_TRUE(now == old || now == fresh) << "round " << round << ": " << now.size() << " bytes, mixed";
        (now == old ? sawOld : sawNew)++;
    }
    EXPECT_GT(sawOld + sawNew, 0);
}

}  // namespace
