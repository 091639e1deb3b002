/*
 * Exercises the monitors that report mouse and key presses to callbacks, in the Qt version, the
 * fake and a recording subclass. Adding a monitor gives a token, which removeMonitor takes back. A
 * local callback returns true to consume its event, while one for clicks in other applications
 * returns nothing. The last test follows the hook that tells a subclass when the watch on other
 * applications starts and stops.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/menubar/EventMonitors.h"

namespace quillon {
namespace {

TEST(EventMonitors, ReportWindowLevelAndTransientParentsOnceAndMayConsume) {
    QtEventMonitors monitors;
    QWidget owner;
    // The reported level comes from this dynamic property. The two windows get different values,
    // so a report of 3 would mean that the owner had been taken for the clicked window.
    owner.setProperty("level", 3);
    // Qt::Tool makes the panel a window of its own although it has a parent, and that parent is
    // what the report lists as its transient parent.
    auto* panel = new QWidget(&owner, Qt::Tool);
    panel->setProperty("level", 25);
    auto* inner = new QWidget(panel);
    inner->resize(50, 50);
    panel->resize(100, 100);
    owner.show();
    panel->show();

    QList<MonitoredEvent> mouse;
    int keys = 0;
    bool consumeKeys = false;
    const auto mouseToken = monitors.addLocalMouseDownMonitor([&](const MonitoredEvent& event) {
        mouse.append(event);
        return false;
    });
    // The token is dropped, so this monitor stays to the end and is the one counted in the last
    // line.
    monitors.addLocalKeyDownMonitor([&](const MonitoredEvent& event) {
        const bool undo = event.key == Qt::Key_Z && event.modifiers == Qt::ControlModifier;
        keys += undo ? 1 : 0;
        // consumeKeys is captured by reference, so setting it later changes what this same monitor
        // does.
        return undo && consumeKeys;
    });

    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(mouse.size(), 1);  // propagated to the panel, still reported once
    EXPECT_EQ(mouse[0].window, panel);
    EXPECT_EQ(mouse[0].level, 25);
    ASSERT_EQ(mouse[0].transientParents.size(), 1);
    EXPECT_EQ(mouse[0].transientParents[0], &owner);
    EXPECT_EQ(mouse[0].button, Qt::LeftButton);

    // A consumed key never reaches the widget.
    struct KeyCounter : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // The comparison adds 1 for a press of Z and 0 for other events.
            seen += event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Z;
            return false;
        }
    } counter;
    inner->installEventFilter(&counter);
    QTest::keyPress(inner, Qt::Key_Z, Qt::ControlModifier);
    consumeKeys = true;
    QTest::keyPress(inner, Qt::Key_Z, Qt::ControlModifier);
    // The monitor saw both presses, while the filter on the widget saw just the first, which was
    // not consumed.
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(counter.seen, 1);

    monitors.removeMonitor(mouseToken);
    // Removing a token twice must be harmless and leave the key monitor in place.
    monitors.removeMonitor(mouseToken);
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(mouse.size(), 1);
    EXPECT_EQ(monitors.monitorCount(), 1);
}

// A key held down arrives again and again: the report says which presses are its repeats.
TEST(EventMonitors, AKeyReportSaysWhetherItIsARepeatOfAHeldKey) {
    QtEventMonitors monitors;
    QWidget window;
    window.resize(50, 50);
    window.show();
    std::vector<bool> repeats;
    monitors.addLocalKeyDownMonitor([&](const MonitoredEvent& event) {
        if (event.key == Qt::Key_Comma) repeats.push_back(event.autoRepeat);
        return false;
    });
    quint64 at = 1000;
    for (const bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier, QStringLiteral(","), repeat);
        // The stamps run 1030, 1060, 1090, so no two presses share one.
        press.setTimestamp(at += 30);
        QApplication::sendEvent(&window, &press);
    }
    EXPECT_EQ(repeats, (std::vector<bool>{false, true, true}));
}

TEST(EventMonitors, FakeDeliversOtherApplicationClicksAndMonitorsMayRemoveThemselves) {
    FakeEventMonitors monitors;
    int others = 0;
    EventMonitors::Token token = 0;
    // The callback reads the token when it runs, by which time the assignment is done. It removes
    // its own monitor in the middle of the delivery, which the delivering loop has to survive.
    token = monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent& event) {
        others += event.window.isNull() ? 1 : 0;
        monitors.removeMonitor(token);
    });
    monitors.clickOtherApplication();
    monitors.clickOtherApplication();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(monitors.monitorCount(), 0);
}

// Records when the first monitor of clicks elsewhere comes and the last one goes: while
// one is there, the real monitors cover the desktop's own surfaces.
class WatchRecordingMonitors final : public EventMonitors {
public:
    QList<bool> changes;

protected:
    // Called on changes between no monitor and some, so the list holds one entry for each switch.
    void watchingOtherApplicationsChanged(bool watching) override { changes.append(watching); }
};

TEST(EventMonitors, SayWhenTheFirstMonitorOfClicksElsewhereComesAndTheLastGoes) {
    WatchRecordingMonitors monitors;
    const auto local = monitors.addLocalMouseDownMonitor([](const MonitoredEvent&) { return false; });
    EXPECT_TRUE(monitors.changes.isEmpty());
    const auto first = monitors.addOtherApplicationClickMonitor([](const MonitoredEvent&) {});
    const auto second = monitors.addOtherApplicationClickMonitor([](const MonitoredEvent&) {});
    EXPECT_EQ(monitors.changes, QList<bool>{true});
    monitors.removeMonitor(first);
    monitors.removeMonitor(local);
    // A repeated removal must not be counted again, or the watch would end while the second
    // monitor still needs it.
    monitors.removeMonitor(first);
    EXPECT_EQ(monitors.changes, QList<bool>{true});
    monitors.removeMonitor(second);
    EXPECT_EQ(monitors.changes, (QList<bool>{true, false}));
    monitors.addOtherApplicationClickMonitor([](const MonitoredEvent&) {});
    EXPECT_EQ(monitors.changes, (QList<bool>{true, false, true}));
}

}  // namespace
}  // namespace quillon
