// The writer thread: writes leave the caller at once, run in order, only the newest bytes of
// a path still waiting are written, and finish() and the destructor wait for what is asked.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/BackgroundWriter.h"

namespace {

// A disk the test holds shut: every write waits until opened, and is recorded.
class HeldDisk {
public:
    BackgroundWriter::Writer writer() {
        return [this](const std::string& path, std::string_view bytes, std::string& error) {
            std::unique_lock<std::mutex> lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
            written.emplace_back(path, std::string(bytes));
            if (path == "full") {
                error = "No space left on device";
                return false;
            }
            return true;
        };
    }
    void waitUntilStarted() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return started; });
    }
    void openUp() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::vector<std::pair<std::string, std::string>> writes() {
        std::lock_guard<std::mutex> lock(mutex);
        return written;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false, started = false;
    std::vector<std::pair<std::string, std::string>> written;
};

using Writes = std::vector<std::pair<std::string, std::string>>;

TEST(BackgroundWriter, WritesLeaveTheCallerAtOnceAndOnlyTheNewestBytesOfAPathWait) {
    HeldDisk disk;
    BackgroundWriter files(disk.writer());
    files.write("a", "a1");
    disk.waitUntilStarted();  // "a1" is being written: the disk holds it
    files.write("b", "b1");
    files.write("a", "a2");
    files.write("b", "b2");  // replaces "b1", which has not started
    EXPECT_TRUE(files.takeDone().empty());
    EXPECT_TRUE(disk.writes().empty());

    disk.openUp();
    files.finish();
    EXPECT_EQ(disk.writes(), (Writes{{"a", "a1"}, {"b", "b2"}, {"a", "a2"}}));
    const std::vector<BackgroundWriter::Done> done = files.takeDone();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_TRUE(done[0].ok && done[1].ok && done[2].ok);
    EXPECT_TRUE(files.takeDone().empty()) << "each finished write is told once";
}

TEST(BackgroundWriter, SaysWhyAWriteFailed) {
    HeldDisk disk;
    disk.openUp();
    BackgroundWriter files(disk.writer());
    files.write("full", "x");
    files.finish();
    const std::vector<BackgroundWriter::Done> done = files.takeDone();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].ok);
    EXPECT_EQ(done[0].error, "No space left on device");
}

TEST(BackgroundWriter, TheDestructorWritesWhatStillWaits) {
    HeldDisk disk;
    {
        BackgroundWriter files(disk.writer());
        files.write("a", "1");
        files.write("b", "2");
        disk.openUp();
    }
    EXPECT_EQ(disk.writes(), (Writes{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
