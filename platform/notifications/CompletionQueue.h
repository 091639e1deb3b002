#pragma once
// Completions that must run on a later pass of the event loop, each exactly
// once: posted closures run in order on the next pass, and whatever is still
// queued when the queue is destroyed runs then, so no caller waits forever on a
// centre that went away.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class CompletionQueue final {
public:
    CompletionQueue();
    ~CompletionQueue();
    CompletionQueue(const CompletionQueue&) = delete;
    CompletionQueue& operator=(const CompletionQueue&) = delete;

    void post(std::function<void()> completion);
    // Runs everything queued now, including what those completions post.
    void drain();

private:
    void schedule();

    std::unique_ptr<QObject> context_;
    std::vector<std::function<void()>> queued_;
    bool scheduled_ = false;
};

}  // namespace quillon
