#include "platform/notifications/CompletionQueue.h"

#include <QMetaObject>

namespace quillon {

CompletionQueue::CompletionQueue() : context_(std::make_unique<QObject>()) {}

CompletionQueue::~CompletionQueue() {
    // The context goes first so that no queued pass runs into a destroyed queue.
    context_.reset();
    drain();
}

void CompletionQueue::post(std::function<void()> completion) {
    queued_.push_back(std::move(completion));
    schedule();
}

void CompletionQueue::schedule() {
    if (scheduled_ || !context_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        context_.get(),
        [this] {
            scheduled_ = false;
            runPass();
        },
        Qt::QueuedConnection);
}

void CompletionQueue::runPass() {
    // What these completions post schedules the next pass.
    std::vector<std::function<void()>> batch;
    batch.swap(queued_);
    for (auto& completion : batch) completion();
}

void CompletionQueue::drain() {
    // Taken in batches: a completion may post more. (A completion must not destroy the queue.)
    while (!queued_.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(queued_);
        for (auto& completion : batch) completion();
    }
}

}  // namespace quillon
