/*
 * Starts a program through two forks and turns what becomes of it into one yes or no. start
 * resolves the path and has prepare build every array while still in the app; runHelper then forks
 * again, runProgram resets inherited process state and calls execve, and the helper polls until
 * the program exits or the grace period ends. Its byte travels back through the pipe to a socket
 * notifier, whose handler closes the pipe, reaps the helper and calls started. That last stage
 * needs a running Qt event loop.
 */
#include "platform/workspace/DetachedProcessLauncher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace quillon {

namespace {

// One byte from the helper: how the program fared during the grace period.
constexpr char kSucceeded = 'S';
constexpr char kFailed = 'F';
constexpr char kRunning = 'R';

// Everything the children need, prepared before forking: after fork only
// async-signal-safe calls may run, so no allocation happens there.
struct Prepared {
    QByteArray path;
    std::vector<QByteArray> argumentBytes;
    // These pointers, like those in envp, lead into the byte arrays beside them, which must stay
    // alive and unmodified until execve.
    std::vector<char*> argv;
    std::vector<QByteArray> environmentBytes;
    std::vector<char*> envp;
    QByteArray workingDirectory;
    mode_t umask = 022;
    long graceNanoseconds = 0;
};

Prepared prepare(const QString& path, const LaunchCommand& command, const LaunchEnvironment& environment,
                 std::chrono::milliseconds grace) {
    Prepared prepared;
    prepared.path = QFile::encodeName(path);
    prepared.argumentBytes.push_back(QFile::encodeName(command.program));
    for (const QString& argument : command.arguments) prepared.argumentBytes.push_back(argument.toLocal8Bit());
    for (auto& bytes : prepared.argumentBytes) prepared.argv.push_back(bytes.data());
    prepared.argv.push_back(nullptr);
    for (const QByteArray& variable : environment.variables) prepared.environmentBytes.push_back(variable);
    for (auto& bytes : prepared.environmentBytes) prepared.envp.push_back(bytes.data());
    prepared.envp.push_back(nullptr);
    prepared.workingDirectory = QFile::encodeName(command.workingDirectory);
    prepared.umask = environment.umask;
    prepared.graceNanoseconds = static_cast<long>(std::chrono::nanoseconds(grace).count());
    return prepared;
}

pid_t forkInChild() {
    // A fork from a forked child of a threaded process must not run the fork handlers.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return ::_Fork();
#else
    return ::fork();
#endif
}

[[noreturn]] void runProgram(const Prepared& prepared) {
    // The signal mask also survives execve, so a signal blocked in the app would stay blocked in
    // the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals survive exec; the program starts with the defaults.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigaction(signal, &action, nullptr);
    }
#if defined(CLOSE_RANGE_CLOEXEC)
    // None of the app's descriptors reach the program.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
    ::umask(prepared.umask);
    // 127 is a non-zero exit, so the helper reports failure here just as it does when execve
    // returns.
    if (!prepared.workingDirectory.isEmpty() && ::chdir(prepared.workingDirectory.constData()) != 0) ::_exit(127);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // With a standard stream closed in the app, open may return 0, 1 or 2; closing it then
        // would undo the redirection.
        if (null > 2) ::close(null);
    }
    ::execve(prepared.path.constData(), prepared.argv.data(), prepared.envp.data());
    ::_exit(127);
}

long elapsedNanoseconds(const timespec& since) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // From 5 s 900000000 ns to 6 s 100000000 ns this gives 1000000000 - 800000000 = 200000000: the
    // negative nanosecond part corrects the whole second.
    return (now.tv_sec - since.tv_sec) * 1000000000L + (now.tv_nsec - since.tv_nsec);
}

// The helper: a session of its own, the program, and one byte of outcome.
[[noreturn]] void runHelper(const Prepared& prepared, int reportFD) {
    ::setsid();
    char outcome = kFailed;
    const pid_t program = forkInChild();
    if (program == 0) runProgram(prepared);
    if (program > 0) {
        timespec start{};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            int status = 0;
            // WNOHANG returns 0 while the program runs. The exit is checked before the clock, so
            // even a zero grace period gets one look at the status.
            const pid_t reaped = ::waitpid(program, &status, WNOHANG);
            if (reaped == program) {
                outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kSucceeded : kFailed;
                break;
            }
            if (reaped < 0 && errno != EINTR) break;
            if (elapsedNanoseconds(start) >= prepared.graceNanoseconds) {
                outcome = kRunning;
                break;
            }
            const timespec pause{0, 5000000};  // 5 ms
            ::nanosleep(&pause, nullptr);
        }
    }
    while (::write(reportFD, &outcome, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
}

// Waits without WNOHANG, but start calls it only after the pipe has delivered the helper's byte or
// end of file, when the helper is about to exit or gone.
void reap(pid_t helper) {
    while (::waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

DetachedProcessLauncher::DetachedProcessLauncher(std::chrono::milliseconds gracePeriod, EnvironmentSource environment)
    : gracePeriod_(gracePeriod), environment_(std::move(environment)) {}

QString DetachedProcessLauncher::resolveProgram(const QString& program, const LaunchEnvironment& environment) {
    if (program.isEmpty()) return {};
    const auto executable = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    };
    if (program.contains(QLatin1Char('/'))) return executable(program) ? program : QString();
    for (const QString& directory : environment.searchPath()) {
        const QString candidate = directory + QLatin1Char('/') + program;
        if (executable(candidate)) return candidate;
    }
    return {};
}

// A missing program, or a failed pipe or fork, calls started before this method returns; otherwise
// the call comes later from the notifier, so callers must cope with both.
void DetachedProcessLauncher::start(const LaunchCommand& command, Started started) {
    const LaunchEnvironment environment = environment_ ? environment_() : LaunchEnvironment::original();
    const QString path = resolveProgram(command.program, environment);
    if (path.isEmpty()) {
        started(false);
        return;
    }
    const Prepared prepared = prepare(path, command, environment, gracePeriod_);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        started(false);
        return;
    }
    const pid_t helper = ::fork();
    if (helper == 0) {
        ::close(report[0]);
        runHelper(prepared, report[1]);
    }
    ::close(report[1]);
    if (helper < 0) {
        ::close(report[0]);
        started(false);
        return;
    }

    auto* notifier = new QSocketNotifier(report[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, helper, started = std::move(started)] {
        // Switched off before the descriptor is closed, so the notifier never watches a closed or
        // reused number.
        notifier->setEnabled(false);
        char outcome = kFailed;
        ssize_t count = 0;
        do {
            // A count of 0 means the helper ended without writing; the app's own write end is
            // closed by now, which lets end of file show up.
            count = ::read(static_cast<int>(notifier->socket()), &outcome, 1);
        } while (count < 0 && errno == EINTR);
        ::close(static_cast<int>(notifier->socket()));
        reap(helper);
        // Deferred because this lambda belongs to the notifier's connection and is still running.
        notifier->deleteLater();
        started(count == 1 && (outcome == kSucceeded || outcome == kRunning));
    });
}

}  // namespace quillon
