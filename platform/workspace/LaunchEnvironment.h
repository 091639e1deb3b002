#pragma once
// The umask and environment the user started the app with. The app narrows its
// own umask to 077 and may force its display platform (QT_QPA_PLATFORM) right
// after start; programs it starts on the user's behalf (applications, browsers,
// xdg-open) must not inherit either, so main() captures the original values
// first thing and every launch hands them back.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace quillon {

struct LaunchEnvironment {
    mode_t umask = 022;
    QByteArrayList variables;  // "NAME=value", as the process received them

    // Remembers the process's umask and environment as they are now. Called at the very
    // top of main(), before the app changes either; later calls change nothing.
    static void captureAtStart();
    // What captureAtStart() remembered; the process's current values when it never ran.
    static LaunchEnvironment original();
    // The process's umask and environment right now.
    static LaunchEnvironment current();

    // The value of `name`, or nothing when it is not set.
    std::optional<QByteArray> value(const QByteArray& name) const;
    // Every directory of PATH, in order (empty entries mean the working directory and are skipped).
    QStringList searchPath() const;
};

}  // namespace quillon
