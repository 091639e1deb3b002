// Drives the session facilities from outside, one command per run; every event
// is printed as one line on standard output.
//
//   platform_session_probe instance <runtime folder> <identifier>
//       claims the instance: "primary" then one "reopen" per request (runs until
//       killed), or "secondary" + "notified" (exit 0), or "error: ..." (exit 1).
//   platform_session_probe window <regular|accessory> [switch-after-ms]
//       shows a decorated window, a tool window and a frameless window under the
//       policy, prints their X11 ids, and switches policy once after the delay.
//   platform_session_probe desktop
//       shows a window, prints its X11 id, then "active", "inactive",
//       "screens changed", "space changed".
//   platform_session_probe time
//       prints "will sleep", "did wake", "clock changed", "time zone <id>".
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "platform/session/activation/ActivationPolicyController.h"
#include "platform/session/desktop/QtDesktopEvents.h"
#include "platform/session/instance/SingleInstance.h"
#include "platform/session/time/SystemTimeMonitor.h"

using namespace quillon;

namespace {

// Output to a pipe is buffered in blocks. Without the flush a waiting parent would not see the
// line yet, and a killed probe would lose it.
void say(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

int runInstance(QApplication& app, const QString& folder, const QString& identifier) {
    // Ending the claim frees the instance, so it has to outlive the event loop; as a local of this
    // function it lasts until exec() has returned.
    InstanceClaim claim = SingleInstance::acquire(identifier, folder);
    if (claim.error()) {
        say(QStringLiteral("error: ") + claim.error()->description);
        return 1;
    }
    if (claim.secondary()) {
        say(QStringLiteral("secondary"));
        // notifyPrimary returns an error on failure and nothing on success, so entering this block
        // means that the request did not get through.
        if (auto failure = claim.secondary()->notifyPrimary()) {
            say(QStringLiteral("error: ") + failure->description);
            return 1;
        }
        say(QStringLiteral("notified"));
        return 0;
    }
    // Connected before "primary" is printed, since a parent takes that line as the sign that it
    // may send requests. They are then handled inside exec().
    QObject::connect(claim.primary(), &PrimaryInstance::reopenRequested, [] { say(QStringLiteral("reopen")); });
    say(QStringLiteral("primary"));
    // A primary that cannot listen still holds the lock, so the error is a second line after
    // "primary" and the probe keeps running instead of exiting with 1.
    if (claim.primary()->serverError()) say(QStringLiteral("error: ") + claim.primary()->serverError()->description);
    return app.exec();
}

// winId() creates the native window if there is none yet, so this has an effect on the widget
// besides reading its id.
QString windowId(QWidget& widget) { return QStringLiteral("0x") + QString::number(widget.winId(), 16); }

int runWindow(QApplication& app, const QString& policyName, int switchAfterMs) {
    const auto policy = activationPolicyNamed(policyName);
    if (!policy) {
        say(QStringLiteral("error: unknown policy ") + policyName);
        return 1;
    }
    ActivationPolicyController controller;
    // Connected ahead of the first setPolicy, so that a change caused by that call is printed too.
    QObject::connect(&controller, &ActivationPolicyController::policyChanged,
                     [](ActivationPolicy now) { say(QStringLiteral("policy ") + activationPolicyName(now)); });
    // Set before any window is shown, so that the windows appear under the requested policy from
    // the start.
    controller.setPolicy(*policy);

    QWidget ordinary;
    ordinary.setWindowTitle(QStringLiteral("probe ordinary"));
    ordinary.resize(320, 200);
    QWidget tool(nullptr, Qt::Tool);
    tool.setWindowTitle(QStringLiteral("probe tool"));
    tool.resize(200, 100);
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    frameless.setWindowTitle(QStringLiteral("probe frameless"));
    frameless.resize(200, 100);
    for (QWidget* window : {&ordinary, &tool, &frameless}) window->show();
    say(QStringLiteral("ordinary ") + windowId(ordinary));
    say(QStringLiteral("tool ") + windowId(tool));
    say(QStringLiteral("frameless ") + windowId(frameless));

    // main passes -1 when no delay is given, which means no switch. A delay of 0 switches as soon
    // as the event loop runs.
    if (switchAfterMs >= 0) {
        // With the controller as context, the call is dropped if the controller is destroyed
        // first, so the captured reference is valid whenever it is used.
        QTimer::singleShot(switchAfterMs, &controller, [&controller] {
            controller.setPolicy(controller.policy() == ActivationPolicy::regular ? ActivationPolicy::accessory
                                                                                   : ActivationPolicy::regular);
        });
    }
    return app.exec();
}

int runDesktop(QApplication& app) {
    QtDesktopEvents events;
    QWidget window;  // something to activate
    window.setWindowTitle(QStringLiteral("probe desktop"));
    window.resize(240, 120);
    window.show();
    say(QStringLiteral("window ") + windowId(window));
    QObject::connect(&events, &DesktopEvents::applicationBecameActive, [] { say(QStringLiteral("active")); });
    QObject::connect(&events, &DesktopEvents::applicationResignedActive, [] { say(QStringLiteral("inactive")); });
    QObject::connect(&events, &DesktopEvents::screensChanged, [] { say(QStringLiteral("screens changed")); });
    QObject::connect(&events, &DesktopEvents::activeSpaceChanged, [] { say(QStringLiteral("space changed")); });
    // Printed last, so a reader of this line knows that the four connections above are in place.
    say(events.watchesActiveSpace() ? QStringLiteral("watching desktops") : QStringLiteral("no desktops to watch"));
    return app.exec();
}

int runTime(QApplication& app) {
    SystemTimeMonitor monitor;
    QObject::connect(&monitor, &SystemTimeEvents::willSleep, [] { say(QStringLiteral("will sleep")); });
    QObject::connect(&monitor, &SystemTimeEvents::didWake, [] { say(QStringLiteral("did wake")); });
    QObject::connect(&monitor, &SystemTimeEvents::clockChanged, [] { say(QStringLiteral("clock changed")); });
    QObject::connect(&monitor, &SystemTimeEvents::timeZoneChanged,
                     [](const QString& zone) { say(QStringLiteral("time zone ") + zone); });
    // Gives the starting state in one line, such as "zone Europe/Berlin, logind". Later changes
    // begin with "time zone" instead.
    say(QStringLiteral("zone ") + monitor.timeZoneIdentifier() +
        (monitor.hearsSleepAnnouncements() ? QStringLiteral(", logind") : QStringLiteral(", no logind")));
    return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QApplication takes out the options it knows, such as -platform, so the words are read from
    // it and not from argv. Without a command value(0) is empty, which leads to the usage text.
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    // The three words include the command itself. A wrong number falls through to the usage text
    // and exit code 2, which sets it apart from the 1 of a failed claim.
    if (command == QLatin1String("instance") && args.size() == 3) return runInstance(app, args[1], args[2]);
    if (command == QLatin1String("window") && args.size() >= 2) {
        return runWindow(app, args[1], args.size() > 2 ? args[2].toInt() : -1);
    }
    if (command == QLatin1String("desktop")) return runDesktop(app);
    if (command == QLatin1String("time")) return runTime(app);
    std::fprintf(stderr, "usage: %s instance <folder> <id> | window <policy> [ms] | desktop | time\n", argv[0]);
    return 2;
}
