#pragma once
// Starts programs for the user, always with an argument list and never through
// a shell, and tells whether they started. DetachedProcessLauncher is the real
// one; tests use FakeProcessLauncher and start nothing.
#include <functional>
#include <vector>

#include "platform/workspace/ExecCommand.h"

namespace quillon {

class ProcessLauncher {
public:
    // True when the program started and did not fail straight away.
    using Started = std::function<void(bool started)>;

    virtual ~ProcessLauncher() = default;
    // Starts `command`; `started` runs exactly once on the main thread, possibly inside
    // this call when the answer is known at once.
    virtual void start(const LaunchCommand& command, Started started) = 0;
};

// Records every command and answers with `result` at once.
class FakeProcessLauncher final : public ProcessLauncher {
public:
    void start(const LaunchCommand& command, Started started) override {
        this->started.push_back(command);
        started(result);
    }

    std::vector<LaunchCommand> started;
    bool result = true;
};

}  // namespace quillon
