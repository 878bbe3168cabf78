#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Replaces files whole on a thread of its own, so that flushing them to the disk (some ten
// milliseconds on an ordinary disk, more when it is busy) never holds up a frame. Writes run
// one at a time in the order asked; a write asked while an older one for the same path still
// waits replaces it, since only the newest bytes matter. The thread starts with the first
// write and is joined by the destructor, after the writes still waiting.
class BackgroundWriter {
public:
    // Writes `bytes` over the file at `path` whole or not at all; false with the reason.
    using Writer = std::function<bool(const std::string& path, std::string_view bytes, std::string& error)>;
    struct Done {
        std::string path;
        bool ok = false;
        std::string error;
    };

    explicit BackgroundWriter(Writer write);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void write(std::string path, std::string bytes);
    // The writes finished since the last call, oldest first.
    std::vector<Done> takeDone();
    // Waits until every write asked for has finished.
    void finish();

    // What writes each file; set before the first write.
    Writer writer;
    // Runs each write in the caller's thread, inside write(): for tests that look at the file
    // at once. Set before the first write.
    bool synchronous = false;

private:
    struct Job {
        std::string path;
        std::string bytes;
    };
    void run();

    std::mutex mutex;
    std::condition_variable changed;  // a job queued, a job finished, or the end
    std::deque<Job> waiting;
    bool busy = false;  // the thread is writing a job taken off `waiting`
    bool stopping = false;
    std::vector<Done> done;
    std::thread thread;  // started by the first write
};
