#pragma once
// Completions that must run on a later pass of the event loop, each exactly
// once: posted closures run in order on the next pass, and whatever is still
// queued when the queue is destroyed runs then, so no caller waits forever on a
// centre that went away. What a completion posts runs on the pass after its own:
// a caller that answers each completion with a new call (thousands of reminders
// added one after another) works in slices, and the event loop (input, a quit)
// runs between them.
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
    // Runs what was queued before this pass.
    void runPass();

    std::unique_ptr<QObject> context_;
    std::vector<std::function<void()>> queued_;
    bool scheduled_ = false;
};

}  // namespace quillon
