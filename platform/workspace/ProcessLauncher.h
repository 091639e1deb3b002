#pragma once
// Starts programs detached from the app, always with an argument list and never
// through a shell. The real launcher uses QProcess::startDetached; tests use
// FakeProcessLauncher and start nothing.
#include <vector>

#include "platform/workspace/ExecCommand.h"

namespace quillon {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // True when the program was started (not that it succeeded at its work).
    virtual bool startDetached(const LaunchCommand& command) = 0;
};

class QtProcessLauncher final : public ProcessLauncher {
public:
    bool startDetached(const LaunchCommand& command) override;
};

// Records every command and answers with `result`.
class FakeProcessLauncher final : public ProcessLauncher {
public:
    bool startDetached(const LaunchCommand& command) override {
        started.push_back(command);
        return result;
    }

    std::vector<LaunchCommand> started;
    bool result = true;
};

}  // namespace quillon
