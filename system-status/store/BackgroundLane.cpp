/*
 * Runs jobs away from the caller and hands back the continuation each returns, either as a queued
 * event or held until collectHeld is called. ThreadPoolLane does this with worker threads, and
 * HeldContinuations is the locked hand-over between them and the collecting thread. ManualLane
 * follows the same split on the calling thread, one job per runNext.
 */
#include "system-status/store/BackgroundLane.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quillon {

void HeldContinuations::add(std::function<void()> next) {
    const std::lock_guard lock(mutex_);
    held_.push_back(std::move(next));
}

std::vector<std::function<void()>> HeldContinuations::take() {
    const std::lock_guard lock(mutex_);
    // Emptied in one step under the lock; the caller runs the continuations after it is released,
    // so they may add more without deadlock.
    return std::exchange(held_, {});
}

// The receiver belongs to the thread that constructs the lane, and posted continuations run there.
ThreadPoolLane::ThreadPoolLane(int threads, QThread::Priority priority, std::function<void()> prepareThread)
    : receiver_(std::make_unique<QObject>()), priority_(priority), prepareThread_(std::move(prepareThread)) {
    pool_.setMaxThreadCount(threads);
    pool_.setExpiryTimeout(30000);
}

ThreadPoolLane::~ThreadPoolLane() {
    // Must come first: jobs hold a plain pointer to the receiver.
    pool_.waitForDone();
    // Continuations posted or held meanwhile are dropped with their receiver.
    receiver_.reset();
    held_->take();
}

void ThreadPoolLane::post(Work work) { start(std::move(work), false); }

void ThreadPoolLane::postHeld(Work work) { start(std::move(work), true); }

bool ThreadPoolLane::collectHeld() {
    std::vector<std::function<void()>> ready = held_->take();
    for (std::function<void()>& next : ready) next();
    return !ready.empty();
}

void ThreadPoolLane::start(Work work, bool held) {
    QObject* receiver = receiver_.get();
    const QThread::Priority priority = priority_;
    pool_.start([receiver, holder = held ? held_ : nullptr, priority, prepare = prepareThread_, work = std::move(work)] {
        QThread::currentThread()->setPriority(priority);
        if (prepare) prepare();
        std::function<void()> next = work();
        if (!next) return;
        if (holder) {
            holder->add(std::move(next));
        } else {
            QMetaObject::invokeMethod(receiver, std::move(next), Qt::QueuedConnection);
        }
    });
}

bool ManualLane::collectHeld() {
    // Taken out before running, so continuations held meanwhile wait for the next call.
    std::vector<std::function<void()>> ready = std::exchange(held_, {});
    for (std::function<void()>& next : ready) next();
    return !ready.empty();
}

bool ManualLane::runNext() {
    if (pending_.empty()) return false;
    // Removed before it runs, because the work may post further jobs.
    Job job = std::move(pending_.front());
    pending_.pop_front();
    std::function<void()> next = job.work();
    // True even without a continuation, since a job did run.
    if (!next) return true;
    if (job.held) {
        held_.push_back(std::move(next));
    } else {
        ++delivered_;
        next();
    }
    return true;
}

int ManualLane::runAll() {
    int count = 0;
    while (runNext()) ++count;
    return count;
}

}  // namespace quillon
