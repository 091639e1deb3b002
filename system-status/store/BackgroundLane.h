#pragma once
// Where the status store's slow work runs: off the main thread, one job after the other
// per lane, with each job's continuation brought back to the main thread. The app uses
// thread-pool lanes; tests use a ManualLane and decide when work runs.
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <memory>

namespace quillon {

class BackgroundLane {
public:
    // Work runs in the background and returns what to do next on the main thread.
    using Work = std::function<std::function<void()>()>;
    virtual ~BackgroundLane() = default;
    virtual void post(Work work) = 0;
};

// A lane on its own thread pool. With one thread the jobs run strictly one after the
// other. Continuations are delivered to the main thread through a receiver that dies with
// the lane, so none runs after the lane's owner is gone. Destruction waits for running work.
// `prepareThread`, when given, runs on the worker thread before each job (the clean-up
// lane lowers the thread's priority with it).
class ThreadPoolLane final : public BackgroundLane {
public:
    ThreadPoolLane(int threads, QThread::Priority priority, std::function<void()> prepareThread = {});
    ~ThreadPoolLane() override;
    void post(Work work) override;

private:
    QThreadPool pool_;
    std::unique_ptr<QObject> receiver_;
    QThread::Priority priority_;
    std::function<void()> prepareThread_;
};

// A lane for tests: posted work waits until the test runs it, on the calling thread.
class ManualLane final : public BackgroundLane {
public:
    void post(Work work) override { pending_.push_back(std::move(work)); }
    std::size_t pendingCount() const { return pending_.size(); }
    // Runs the oldest job and its continuation; false when nothing waits.
    bool runNext();
    // Runs jobs until none waits, including jobs posted meanwhile; returns how many ran.
    int runAll();

private:
    std::deque<Work> pending_;
};

}  // namespace quillon
