#include "system-status/store/BackgroundLane.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quillon {

ThreadPoolLane::ThreadPoolLane(int threads, QThread::Priority priority, std::function<void()> prepareThread)
    : receiver_(std::make_unique<QObject>()), priority_(priority), prepareThread_(std::move(prepareThread)) {
    pool_.setMaxThreadCount(threads);
    pool_.setExpiryTimeout(30000);
}

ThreadPoolLane::~ThreadPoolLane() {
    pool_.waitForDone();
    // Continuations posted meanwhile are dropped with their receiver.
    receiver_.reset();
}

void ThreadPoolLane::post(Work work) {
    QObject* receiver = receiver_.get();
    const QThread::Priority priority = priority_;
    pool_.start([receiver, priority, prepare = prepareThread_, work = std::move(work)] {
        QThread::currentThread()->setPriority(priority);
        if (prepare) prepare();
        std::function<void()> next = work();
        if (next) QMetaObject::invokeMethod(receiver, std::move(next), Qt::QueuedConnection);
    });
}

bool ManualLane::runNext() {
    if (pending_.empty()) return false;
    Work work = std::move(pending_.front());
    pending_.pop_front();
    if (auto next = work()) next();
    return true;
}

int ManualLane::runAll() {
    int count = 0;
    while (runNext()) ++count;
    return count;
}

}  // namespace quillon
