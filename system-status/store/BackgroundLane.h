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
#include <mutex>
#include <utility>
#include <vector>

namespace quillon {

class BackgroundLane {
public:
    // Work runs in the background and returns what to do next on the main thread.
    using Work = std::function<std::function<void()>()>;
    virtual ~BackgroundLane() = default;
    // The continuation is posted to the main thread as soon as the work is done: an
    // event, and so a wake-up, of its own.
    virtual void post(Work work) = 0;
    // The continuation is held until the main thread collects it at a moment it is awake
    // anyway (a tick it shares with other timers), and wakes nothing by itself.
    virtual void postHeld(Work work) = 0;
    // Runs, on the calling thread, the held continuations of work finished so far;
    // false when none was ready.
    virtual bool collectHeld() = 0;
};

// Continuations finished in the background and waiting for the main thread to collect them.
class HeldContinuations {
public:
    void add(std::function<void()> next);
    std::vector<std::function<void()>> take();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> held_;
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
    void postHeld(Work work) override;
    bool collectHeld() override;

private:
    void start(Work work, bool held);

    QThreadPool pool_;
    std::unique_ptr<QObject> receiver_;
    std::shared_ptr<HeldContinuations> held_ = std::make_shared<HeldContinuations>();
    QThread::Priority priority_;
    std::function<void()> prepareThread_;
};

// A lane for tests: posted work waits until the test runs it, on the calling thread.
class ManualLane final : public BackgroundLane {
public:
    void post(Work work) override { pending_.push_back({std::move(work), false}); }
    void postHeld(Work work) override { pending_.push_back({std::move(work), true}); }
    bool collectHeld() override;
    std::size_t pendingCount() const { return pending_.size(); }
    // Runs the oldest job; a posted job's continuation runs at once, as the event the
    // app's lane would post; a held one's waits for collectHeld(). False when nothing waits.
    bool runNext();
    // Runs jobs until none waits, including jobs posted meanwhile; returns how many ran.
    int runAll();
    // Continuations handed back as events of their own so far (each one a wake-up of the
    // app's main thread).
    int deliveredCount() const { return delivered_; }

private:
    struct Job {
        Work work;
        bool held;
    };
    std::deque<Job> pending_;
    std::vector<std::function<void()>> held_;
    int delivered_ = 0;
};

}  // namespace quillon
