#pragma once
// A FIFO in a data file's place, for tests that check a reader does not hang on it.
// If a reader is still stuck opening it after the grace period, the guard opens the
// other end once and closes it, which lets the reader go on (and the test fail on its
// own assertions instead of hanging the whole suite).
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quillon::test {

class FifoGuard {
public:
    explicit FifoGuard(const QString& path, std::chrono::milliseconds grace = std::chrono::milliseconds(2000))
        : path_(QFile::encodeName(path)) {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        watcher_ = std::thread([this, grace] {
            std::unique_lock lock(mutex_);
            if (done_.wait_for(lock, grace, [this] { return finished_; })) return;
            // Succeeds only while a reader waits on the FIFO: exactly the hang we release.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);
            }
        });
    }
    ~FifoGuard() { finish(); }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    bool made() const { return made_; }
    // Stops watching; true when a reader had to be released from the FIFO.
    bool finish() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (watcher_.joinable()) watcher_.join();
        return released_;
    }

private:
    QByteArray path_;
    bool made_ = false;
    std::thread watcher_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> released_{false};
};

}  // namespace quillon::test
