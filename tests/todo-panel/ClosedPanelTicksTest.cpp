// The running-timer card and the reminder line in a closed panel: the store's clock
// ticks every second for the menu bar, and they lay nothing out and paint nothing
// meanwhile; opened, they show the moment as of now before their first paint, and
// while open they follow every tick as before.
#include <QApplication>
#include <QEvent>
#include <QTest>

#include "PanelFixture.h"
#include "todo-panel/card/TodoPlainButton.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/timer/TodoTimerCard.h"
#include "todo-panel/timer/TodoTimerViews.h"
#include "ui-kit/controls/TimerActionButton.h"

namespace quillon::testing {
namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class TimerCardClosedPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        id = add(QStringLiteral("Write the report"));
        panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
        window.resize(404, 200);
        card = TodoTimerViews::makeTimerCard(*panel, &window);
        card->setGeometry(0, 0, 404, 90);
    }
    // One simulated minute of the store's clock, a tick a second.
    void tickFor(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            time.advance(1);
            store->tick(time.now());
        }
    }

    QUuid id;
    QWidget window;  // the panel's window
    TodoTimerCard* card = nullptr;
};

TEST_F(TimerCardClosedPanelTest, AClosedPanelsCardLaysOutAndPaintsNothingForAMinuteAndShowsTheTimeAtOnceWhenOpened) {
    // Opened once and closed again, as a panel is.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.hide();
    PaintCounter counter(card);
    const int layouts = card->layoutCount();

    tickFor(60);
    EXPECT_EQ(card->layoutCount(), layouts) << "a closed panel's card was laid out on the ticks";
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // Opened: the minute shows at once, with the buttons and name that go with it.
    window.show();
    EXPECT_EQ(card->readout().time, QStringLiteral("01:00"));
    EXPECT_EQ(card->accessibleName(), QStringLiteral("已用时间 01:00"));
    EXPECT_TRUE(card->pauseButton()->isVisible());
    EXPECT_EQ(card->layoutCount(), layouts + 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GT(counter.paints, 0);
}

TEST_F(TimerCardClosedPanelTest, AnOpenPanelsCardFollowsEveryTick) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int layouts = card->layoutCount();
    for (int second = 1; second <= 5; ++second) {
        tickFor(1);
        EXPECT_EQ(card->readout().time, QStringLiteral("00:0%1").arg(second));
        EXPECT_EQ(card->accessibleName(), QStringLiteral("已用时间 00:0%1").arg(second));
    }
    EXPECT_EQ(card->layoutCount(), layouts + 5);
}

TEST_F(TimerCardClosedPanelTest, APauseWhileClosedShowsItsButtonsWhenOpened) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.hide();
    tickFor(3);
    store->pause(time.now());
    tickFor(2);

    window.show();
    EXPECT_EQ(card->readout().caption, QStringLiteral("已暂停"));
    EXPECT_EQ(card->readout().time, QStringLiteral("00:03"));
    EXPECT_FALSE(card->pauseButton()->isVisible());
    EXPECT_TRUE(card->resumeButton()->isVisible());
}

TEST(ReminderLineClosedPanelTest, AClosedPanelsLineLaysOutNothingAsItsReminderFallsDueAndShowsItWhenOpened) {
    QWidget window;  // the panel's window
    window.resize(404, 100);
    auto* line = new TodoReminderLine(
        QUuid::createUuid(), [](const TodoReminder&, Date now) { return QStringLiteral("at %1").arg(now.seconds); }, {},
        &window);
    line->setGeometry(0, 0, 404, 22);
    const TodoReminder reminder{QUuid::createUuid(), Date(6000)};
    line->display(reminder, Date(5970));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(line->removeButton()->isVisible());
    window.hide();
    const int layouts = line->layoutCount();

    for (int second = 1; second <= 60; ++second) line->display(reminder, Date(5970 + second));
    EXPECT_EQ(line->layoutCount(), layouts) << "a closed panel's line was laid out on the ticks";
    EXPECT_TRUE(line->showsDueButtons());

    window.show();
    EXPECT_EQ(line->editButton()->text(), QStringLiteral("at 6030"));
    EXPECT_TRUE(line->removeButton()->isVisible());
    EXPECT_TRUE(line->snoozeButton()->isVisible());
    EXPECT_EQ(line->snoozeButton()->geometry().right() + 1, 404 - int(TodoReminderLine::kTrailing));

    // Open, every tick shows.
    line->display(reminder, Date(6031));
    EXPECT_EQ(line->editButton()->text(), QStringLiteral("at 6031"));
}

}  // namespace
}  // namespace quillon::testing
