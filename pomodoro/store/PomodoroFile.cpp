/*
 * Moves the state between disk and memory through the coding functions, turning file errors into
 * exceptions and a missing file into an empty result.
 */
#include "pomodoro/store/PomodoroFile.h"

#include <cerrno>

#include "core/environment/AppEnvironment.h"
#include "core/errors/PlatformFailure.h"
#include "platform/foundation/Files.h"
#include "pomodoro/model/PomodoroCoding.h"

namespace quillon::pomodoroFile {

QString defaultPath() { return AppEnvironment::current().dataFolder() + QLatin1Char('/') + kFileName; }

std::optional<PomodoroState> read(const QString& path, Date now) {
    Error error;
    auto bytes = files::readAll(path, &error);
    if (!bytes) {
        // Only a missing file means no state; other read errors throw, so the caller can tell them
        // apart.
        if (error.domain == kPosixDomain && error.code == ENOENT) return std::nullopt;
        throw PlatformFailure(error);
    }
    return pomodoroCoding::decode(*bytes, now);
}

void write(const QString& path, const PomodoroState& state) {
    // Encoding comes first, so a failure there leaves the existing file untouched.
    const QByteArray bytes = pomodoroCoding::encode(state);
    if (auto error = files::writeAtomically(path, bytes, files::PermissionFailure::ignore)) throw PlatformFailure(*error);
}

}  // namespace quillon::pomodoroFile
