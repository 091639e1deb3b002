#pragma once
// A serial queue: one low-priority worker thread that runs closures one at a
// time in the order they were queued. `async` returns at once; `sync` waits
// until its closure (and everything queued before it) has run.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace quillon {

class SerialQueue {
public:
    SerialQueue();
    // Runs what is still queued, then stops the worker.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> work);
    // Called on the worker itself, runs `work` in place instead of waiting for itself.
    void sync(const std::function<void()>& work);

    bool isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> pending_;
    bool stopping_ = false;
    bool idle_ = true;  // the worker waits for work
    std::thread worker_;
};

}  // namespace quillon
