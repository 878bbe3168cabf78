/*
 * Passes file writes through a queue to one worker thread and gathers their outcomes for the
 * caller to collect. The mutex guards the queue, the flags and the outcomes, but is released while
 * a file is written, so queueing more work does not wait for the disk. In synchronous mode the
 * queue and the thread are bypassed and only the outcome list is shared.
 */
#include "support/BackgroundWriter.h"

#include <algorithm>
#include <utility>

BackgroundWriter::BackgroundWriter(Writer write) : writer(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock, so run cannot miss it between testing its condition and going to
        // sleep.
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

void BackgroundWriter::write(std::string path, std::string bytes) {
    if (synchronous) {
        Done result{std::move(path), false, {}};
        result.ok = writer(result.path, bytes, result.error);
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back(std::move(result));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A job being written has already left the queue, so a newer write for its path is queued
        // behind it.
        const auto same =
            std::find_if(waiting.begin(), waiting.end(), [&](const Job& job) { return job.path == path; });
        if (same != waiting.end())
            same->bytes = std::move(bytes);
        else
            waiting.push_back({std::move(path), std::move(bytes)});
        if (!thread.joinable()) thread = std::thread([this] { run(); });
    }
    changed.notify_all();
}

std::vector<BackgroundWriter::Done> BackgroundWriter::takeDone() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Done> taken;
    taken.swap(done);
    return taken;
}

void BackgroundWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return waiting.empty() && !busy; });
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(waiting.front());
        waiting.pop_front();
        // Set under the same lock as the pop, so finish never sees an empty queue while a job is
        // in hand.
        busy = true;
        lock.unlock();
        Done result{std::move(job.path), false, {}};
        result.ok = writer(result.path, job.bytes, result.error);
        lock.lock();
        busy = false;
        done.push_back(std::move(result));
        changed.notify_all();
    }
}
