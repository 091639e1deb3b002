#pragma once
// Puts the test process where main() leaves the app before anything is launched: the
// user's umask (022) and environment ("QUILLON_LAUNCH_PROBE=as started") captured as
// the launch environment, then the app's private umask 077, a changed probe value and
// the forced xcb platform. Everything is put back when it goes out of scope.
#include <QByteArray>
#include <QtGlobal>
#include <sys/stat.h>

#include "platform/workspace/LaunchEnvironment.h"

namespace quillon::test {

class StartedLikeTheApp {
public:
    StartedLikeTheApp() : testMask_(::umask(022)), platform_(qgetenv("QT_QPA_PLATFORM")) {
        qputenv("QUILLON_LAUNCH_PROBE", "as started");
        LaunchEnvironment::captureAtStart();
        ::umask(077);
        qputenv("QUILLON_LAUNCH_PROBE", "changed by the app");
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~StartedLikeTheApp() {
        qputenv("QT_QPA_PLATFORM", platform_);
        qunsetenv("QUILLON_LAUNCH_PROBE");
        ::umask(testMask_);
    }
    StartedLikeTheApp(const StartedLikeTheApp&) = delete;
    StartedLikeTheApp& operator=(const StartedLikeTheApp&) = delete;

    // What a started program reports for QT_QPA_PLATFORM: the test's own value, or "unset".
    QByteArray expectedPlatform() const { return platform_.isEmpty() ? QByteArrayLiteral("unset") : platform_; }

private:
    mode_t testMask_;
    QByteArray platform_;
};

}  // namespace quillon::test
