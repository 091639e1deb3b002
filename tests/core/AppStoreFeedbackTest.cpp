#include <gtest/gtest.h>

#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

TodoSnapshot openAThroughE() {
    TodoSnapshot snapshot;
    snapshot.active = items("ABCDE");
    snapshot.selectedID = idOf('A');
    snapshot.menuBarEntry = false;
    return snapshot;
}

class FeedbackTest : public StoreTest {
public:
    using StoreTest::store;
    bool menuOpen = false;

protected:

    void SetUp() override {
        seed(openAThroughE());
        open();
        store->setMenuTrackingProbe([this] { return menuOpen; });
    }
    // Completing a to-do shows a toast; returns its id.
    QUuid toastFor(char name) {
        store->complete(store->snapshot().active[store->snapshot().activeIndex(idOf(name))]);
        EXPECT_TRUE(store->feedback());
        return store->feedback() ? store->feedback()->id : QUuid();
    }
    // Runs the fake clock to `second` seconds after the test began.
    void runTo(double second) { time.advance(localDate(10, 0, second).secondsSince(time.now())); }
};

}  // namespace

TEST_F(FeedbackTest, ToastLivesThreeSecondsOfRunningTime) {
    struct Event {
        double at;
        std::function<void(FeedbackTest&)> act;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;  // after the toast is shown at second 0
        double stillShownAt;
        double goneAt;
    };
    auto pause = [](bool paused) { return [paused](FeedbackTest& t) { t.store->pauseFeedback(paused); }; };
    auto menu = [](bool open) { return [open](FeedbackTest& t) { t.menuOpen = open; }; };
    const std::vector<Case> cases = {
        {"untouched", {}, 2.99, 3.0},
        {"paused from 1 to 5: the paused time is added", {{1, pause(true)}, {5, pause(false)}}, 6.99, 7.0},
        {"paused twice, resumed once", {{1, pause(true)}, {2, pause(true)}, {5, pause(false)}}, 6.99, 7.0},
        {"resumed without a pause", {{1, pause(false)}}, 2.99, 3.0},
        {"a menu open across the deadline", {{2, menu(true)}, {4.05, menu(false)}}, 4.05, 4.2},
        {"a menu open and closed before the deadline", {{1, menu(true)}, {2, menu(false)}}, 2.99, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        time.setNow(localDate(10, 0));
        menuOpen = false;
        const QUuid shown = toastFor(store->snapshot().active.first().title.at(0).toLatin1());
        for (const Event& event : c.events) {
            runTo(event.at);
            event.act(*this);
        }
        runTo(c.stillShownAt);
        ASSERT_TRUE(store->feedback());
        EXPECT_EQ(store->feedback()->id, shown);
        runTo(c.goneAt);
        EXPECT_EQ(store->feedback(), std::nullopt);
        store->undo();  // back to five open to-dos for the next case
    }
}

TEST_F(FeedbackTest, ANewToastReplacesTheOldOneWithAFullLifetime) {
    toastFor('A');
    runTo(0.5);
    store->pauseFeedback(true);
    const QUuid second = toastFor('B');
    EXPECT_EQ(store->feedback()->title, QStringLiteral("B"));
    // The first toast's timer does not dismiss the second, and the pause did not carry over.
    runTo(3.4);
    ASSERT_TRUE(store->feedback());
    EXPECT_EQ(store->feedback()->id, second);
    runTo(3.5);
    EXPECT_EQ(store->feedback(), std::nullopt);
}

TEST_F(FeedbackTest, ExpiryAndDismissal) {
    toastFor('A');
    store->expireFeedback(localDate(10, 0, 2.9));
    EXPECT_TRUE(store->feedback()) << "too early: nothing happens";
    store->pauseFeedback(true);
    store->expireFeedback(localDate(10, 0, 9));
    EXPECT_TRUE(store->feedback()) << "paused: nothing happens";
    store->pauseFeedback(false);
    store->expireFeedback(localDate(10, 0, 3));
    EXPECT_EQ(store->feedback(), std::nullopt);

    toastFor('B');
    store->dismissFeedback();
    EXPECT_EQ(store->feedback(), std::nullopt);
    EXPECT_EQ(time.activeTimerCount(), 0) << "no expiry left pending";
    store->pauseFeedback(true);  // no toast: nothing
    store->undo();
    EXPECT_EQ(store->snapshot().activeIndex(idOf('B')), 0) << "dismissing a toast keeps its undo";
}

// A toast timer that fires before the wall-clock deadline (rounded intervals, a clock
// set back) must not leave the toast up for good.
TEST_F(FeedbackTest, EarlyTimerWaitsForTheRestOfTheLifetime) {
    toastFor('A');
    time.setNow(localDate(10, 0, -1));  // the wall clock goes back a second
    time.advance(3);                    // the timer fires at 10:00:02 by the wall clock
    ASSERT_TRUE(store->feedback());
    time.advance(1);
    EXPECT_EQ(store->feedback(), std::nullopt);
}
