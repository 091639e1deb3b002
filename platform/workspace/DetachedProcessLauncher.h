#pragma once
// The real process launcher. Each program runs detached from the app (its own
// session, reparented to init once started, standard streams on /dev/null) with
// the umask and environment the user started the app with, never the app's
// private umask or its forced display platform.
//
// Openers such as xdg-open and browsers report failure only through their exit
// status, so the launcher watches the program for a short grace period: exiting
// with status 0 in that time is success, exiting otherwise (or being killed, or
// not being found) is failure, and still running when the period ends counts as
// started. The answer arrives on the main thread; nothing blocks it.
//
// How: the app forks a short-lived helper, which starts its own session and
// forks the program, watches it for the grace period and writes one byte of
// outcome into a pipe the app listens on, then exits (and is reaped at once).
// The program's path is looked up in the launch environment's PATH before
// forking, so only async-signal-safe calls run in the children.
#include <chrono>
#include <functional>

#include "platform/workspace/LaunchEnvironment.h"
#include "platform/workspace/ProcessLauncher.h"

namespace quillon {

class DetachedProcessLauncher final : public ProcessLauncher {
public:
    static constexpr std::chrono::milliseconds kDefaultGracePeriod{1000};
    using EnvironmentSource = std::function<LaunchEnvironment()>;

    explicit DetachedProcessLauncher(std::chrono::milliseconds gracePeriod = kDefaultGracePeriod,
                                     EnvironmentSource environment = LaunchEnvironment::original);

    void start(const LaunchCommand& command, Started started) override;

    // The absolute path `program` runs from under `environment`'s PATH (a name with a "/" is
    // taken as it is); empty when there is no such executable file.
    static QString resolveProgram(const QString& program, const LaunchEnvironment& environment);

private:
    std::chrono::milliseconds gracePeriod_;
    EnvironmentSource environment_;
};

}  // namespace quillon
