/*
 * Starts a command as a detached process with its streams on the null device and reports whether
 * it started.
 */
#include "platform/workspace/ProcessLauncher.h"

#include <QProcess>

namespace quillon {

bool QtProcessLauncher::startDetached(const LaunchCommand& command) {
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    // Left unset, the child starts in this process's own working directory.
    if (!command.workingDirectory.isEmpty()) process.setWorkingDirectory(command.workingDirectory);
    // Detached children must not hold our standard streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace quillon
