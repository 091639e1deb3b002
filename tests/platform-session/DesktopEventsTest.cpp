/*
 * Checks how Qt's application and screen signals are turned into the app's own desktop events.
 * Activation changes are passed on immediately, and only when active turns to not active or back,
 * whereas screen signals are gathered and reported once when the event loop next runs. Tests of
 * the latter therefore call processEvents before they expect a report.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/session/desktop/QtDesktopEvents.h"

using namespace quillon;

// Qt's own signals are emitted by hand here: the offscreen platform cannot change
// its screens or the application state on request.

TEST(QtDesktopEvents, ReportsBecomingAndResigningActiveOnlyOnTransitions) {
    QtDesktopEvents events;
    QSignalSpy became(&events, &DesktopEvents::applicationBecameActive);
    QSignalSpy resigned(&events, &DesktopEvents::applicationResignedActive);

    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(became.count(), 1);
    EXPECT_EQ(resigned.count(), 1);  // delivered at once, not on a later pass

    // Inactive, hidden and suspended all count as not active, so going from inactive to hidden
    // reports nothing, while active to suspended is one resignation.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);  // still not active
    EXPECT_EQ(resigned.count(), 1);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
    EXPECT_EQ(became.count(), 2);
    EXPECT_EQ(resigned.count(), 2);
}

TEST(QtDesktopEvents, ScreenChangesArriveOncePerPassOfTheEventLoop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    QtDesktopEvents events;
    QSignalSpy changed(&events, &DesktopEvents::screensChanged);

    emit screen->geometryChanged(QRect(0, 0, 1280, 800));
    emit screen->availableGeometryChanged(QRect(0, 24, 1280, 776));
    emit screen->logicalDotsPerInchChanged(144);
    // Three changes have been signalled but none reported yet; the single report after
    // processEvents covers them all.
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    const struct {
        const char* what;
        std::function<void()> change;
    } sources[] = {
        {"refresh rate", [screen] { emit screen->refreshRateChanged(120); }},
        {"primary screen", [screen] { emit qGuiApp->primaryScreenChanged(screen); }},
        {"screen removed", [screen] { emit qGuiApp->screenRemoved(screen); }},
        {"screen added", [screen] { emit qGuiApp->screenAdded(screen); }},
    };
    // The order of the rows matters: removing the screen ends the watch on it, so the refresh rate
    // must come before that, and the last row puts the screen back. The spy keeps its count across
    // rows, hence the comparison with before.
    for (const auto& source : sources) {
        const auto before = changed.count();
        source.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), before + 1) << source.what;
    }
}

TEST(QtDesktopEvents, RemovedScreenIsNoLongerWatched) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    QtDesktopEvents events;
    QSignalSpy changed(&events, &DesktopEvents::screensChanged);

    emit qGuiApp->screenRemoved(screen);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 1);
    emit screen->geometryChanged(QRect(0, 0, 800, 600));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // Added again (and only once, however often Qt says so): watched again.
    emit qGuiApp->screenAdded(screen);
    emit qGuiApp->screenAdded(screen);
    QCoreApplication::processEvents();
    emit screen->geometryChanged(QRect(0, 0, 800, 600));
    QCoreApplication::processEvents();
    // One for the removal, one for the two additions gathered in a single pass, and one for the
    // last geometry change; the change made while the screen was removed added none.
    EXPECT_EQ(changed.count(), 3);
}

TEST(QtDesktopEvents, WithoutX11ThereAreNoDesktopSwitchesToWatch) {
    QtDesktopEvents events;
    EXPECT_FALSE(events.watchesActiveSpace());
}
