#include "core/log/SerialQueue.h"

#include <future>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quillon {

SerialQueue::SerialQueue() : worker_([this] { run(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SerialQueue::async(std::function<void()> work) {
    bool wakeWorker = false;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
        // A busy worker picks the closure up on its own; only a waiting one needs a wake-up.
        wakeWorker = idle_;
        idle_ = false;
    }
    if (wakeWorker) wake_.notify_one();
}

void SerialQueue::sync(const std::function<void()>& work) {
    if (isCurrent()) {
        work();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        try {
            work();
        } catch (...) {
            done.set_exception(std::current_exception());
            return;
        }
        done.set_value();
    });
    finished.get();
}

void SerialQueue::run() {
    // Background work: lower this thread's scheduling priority only.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (pending_.empty()) {
            if (stopping_) return;
            idle_ = true;
            wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
            continue;
        }
        auto work = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        try {
            work();
        } catch (...) {
            // A closure's failure must not stop the queue for everyone else.
        }
        lock.lock();
    }
}

}  // namespace quillon
