#include "reminders/menubar/TodoStatusReminderView.h"

#include <gtest/gtest.h>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "reminders/menubar/TodoReminderMenuArtwork.h"
#include "tests/reminders/ReminderPixels.h"
#include "ui-kit/style/Units.h"

namespace quillon {
namespace {

using test::looksLike;
using test::pixelAt;

class RecordingSink final : public TodoReminderAlertSink {
public:
    QFont font = fontOfPixelSize(13);
    QList<StatusImage> pictures;

    QFont alertFont() const override { return font; }
    void showAlertPicture(const StatusImage& picture) override { pictures.append(picture); }
};

ScreenInfo screen(const QString& name, double scale, double refreshRate) {
    ScreenInfo info;
    info.name = name;
    info.frame = QRectF(0, 0, 1440, 900);
    info.visibleFrame = info.frame;
    info.scale = scale;
    info.refreshRate = refreshRate;
    return info;
}

const QString kText = QStringLiteral("待处理 2");

class TodoStatusReminderViewTest : public ::testing::Test {
protected:
    FakeStatusBar bar;
    FakeFrameClock clock{100.0};
    FakeReducedMotion reduced{false};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    TodoStatusReminderView view{bar, clock, reduced};
    const QUuid run = QUuid::createUuid();

    void SetUp() override { bar.setScreens({screen("DP-1", 2, 60)}); }

    void present(const std::optional<QUuid>& id, const std::optional<QString>& text = kText) {
        view.present(sink, text, false, id);
    }
    qsizetype delivered() const { return sink->pictures.size(); }
};

TEST_F(TodoStatusReminderViewTest, AStillPictureIsDeliveredOnceUntilWhatItShowsChanges) {
    present(std::nullopt);
    ASSERT_EQ(delivered(), 1);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_FALSE(view.lastFrame());

    present(std::nullopt);
    EXPECT_EQ(delivered(), 1);

    sink->font = fontOfPixelSize(15);
    present(std::nullopt);
    EXPECT_EQ(delivered(), 2);

    bar.setScreens({screen("DP-1", 1, 60)});  // moved to a screen of another scale
    EXPECT_GT(delivered(), 2);
    EXPECT_EQ(sink->pictures.last().image.devicePixelRatio(), 1);

    view.present(sink, kText, true, std::nullopt);  // the announcing flag changes the glyph
    EXPECT_EQ(view.environmentKey(), TodoReminderMenuArtwork::cacheKey(kText, true, sink->font, 1) + "|false");
}

TEST_F(TodoStatusReminderViewTest, ThePictureIsTheCapsuleWithRoomOnEitherSide) {
    present(std::nullopt);
    const StatusImage& picture = sink->pictures.last();
    EXPECT_FALSE(picture.isTemplate);
    const double capsule = TodoReminderMenuArtwork::capsuleWidth(kText, sink->font);
    EXPECT_EQ(picture.size(), QSizeF(capsule + 7, 24));
    EXPECT_EQ(picture.image.devicePixelRatio(), 2);
    EXPECT_EQ(pixelAt(picture.image, {1, 12}).alpha(), 0);
    EXPECT_EQ(pixelAt(picture.image, {capsule + 5.5, 12}).alpha(), 0);
    EXPECT_TRUE(looksLike(pixelAt(picture.image, {4.5, 12}), QColor(0xFF, 0x95, 0x00)));
}

TEST_F(TodoStatusReminderViewTest, AnimatesOnTheFrameClockAndRestsDuringTheStillPartOfTheCycle) {
    present(run);
    ASSERT_EQ(delivered(), 1);
    EXPECT_EQ(view.lastFrame(), TodoCheckmarkFrame::at(0));
    EXPECT_TRUE(view.isAnimating());
    EXPECT_DOUBLE_EQ(clock.framePeriod(), 1.0 / 60);

    clock.advance(1.0);  // the moving part: a new picture each frame
    EXPECT_GE(delivered(), 55);
    clock.advance(0.2);  // 1.2 s: the still frame arrived
    const qsizetype atRest = delivered();
    EXPECT_EQ(view.lastFrame(), TodoCheckmarkFrame::still());
    clock.advance(1.1);  // 2.3 s: nothing moves, nothing is drawn
    EXPECT_EQ(delivered(), atRest);
    clock.advance(0.2);  // the second cycle begins
    EXPECT_GT(delivered(), atRest);
    ASSERT_TRUE(view.lastFrame());
    // The frame shown is the one due at the tick's target time, measured from the start of the run.
    const TodoCheckmarkFrame expected = TodoCheckmarkFrame::at(clock.now() + clock.framePeriod() - 100.0);
    EXPECT_NEAR(view.lastFrame()->ringAngle, expected.ringAngle, 1e-9);
    EXPECT_NEAR(view.lastFrame()->ringGap, expected.ringGap, 1e-9);
    EXPECT_NEAR(view.lastFrame()->opacity, expected.opacity, 1e-9);
}

// Through the still part of each cycle nothing ticks: the clock holds one wake, a frame
// before the next cycle moves, and ticks again from there.
TEST_F(TodoStatusReminderViewTest, TheClockSleepsThroughTheStillPartAndWakesForTheNextCycle) {
    present(run);
    clock.advance(1.2);  // past the still frame at 1.11 s
    ASSERT_EQ(view.lastFrame(), TodoCheckmarkFrame::still());
    EXPECT_TRUE(view.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    ASSERT_TRUE(clock.nextWake());
    EXPECT_GE(*clock.nextWake(), 100.0 + TodoCheckmarkFrame::kCycleSeconds - 1.0 / 60 - 1e-9);
    EXPECT_LE(*clock.nextWake(), 100.0 + TodoCheckmarkFrame::kCycleSeconds);

    // The redraws of the to-do item present the same run again: the clock stays asleep.
    const int frames = clock.framesDelivered();
    const qsizetype pictures = delivered();
    clock.advance(0.5);
    present(run);
    clock.advance(0.6);  // 2.3 s
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(clock.framesDelivered(), frames);
    EXPECT_EQ(delivered(), pictures);

    clock.advance(0.2);  // the second cycle moves
    EXPECT_TRUE(clock.isTicking());
    EXPECT_GT(delivered(), pictures);

    // Over ten cycles the clock wakes for the moving part of each (1.11 s at 60 a second)
    // and little more: not for the 1.29 s that stand still.
    const int before = clock.framesDelivered();
    clock.advance(10 * TodoCheckmarkFrame::kCycleSeconds);
    EXPECT_LE(clock.framesDelivered() - before, 10 * (67 + 3));
    EXPECT_GE(clock.framesDelivered() - before, 10 * 60);
}

// A new run while the mark rests starts moving at once.
TEST_F(TodoStatusReminderViewTest, ANewRunWakesTheRestingClock) {
    present(run);
    clock.advance(1.5);
    ASSERT_FALSE(clock.isTicking());
    const qsizetype before = delivered();
    present(QUuid::createUuid());
    EXPECT_TRUE(clock.isTicking());
    EXPECT_EQ(view.lastFrame(), TodoCheckmarkFrame::at(0));
    clock.advance(0.1);
    EXPECT_GT(delivered(), before + 1);

    // Stopped while resting: neither ticks nor a wake are left.
    clock.advance(1.5);
    view.stop();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_FALSE(clock.nextWake());
}

TEST_F(TodoStatusReminderViewTest, ANewRunRestartsTheCycleAndTheSameRunDoesNot) {
    present(run);
    clock.advance(0.5);
    const qsizetype before = delivered();
    present(run);
    EXPECT_EQ(delivered(), before);
    present(QUuid::createUuid());
    EXPECT_EQ(delivered(), before + 1);
    EXPECT_EQ(view.lastFrame(), TodoCheckmarkFrame::at(0));
}

TEST_F(TodoStatusReminderViewTest, ReducedMotionShowsOneStillPictureAndFollowsTheSetting) {
    reduced.set(true);
    present(run);
    EXPECT_EQ(delivered(), 1);
    EXPECT_FALSE(view.lastFrame());
    EXPECT_FALSE(clock.isTicking());
    clock.advance(1);
    EXPECT_EQ(delivered(), 1);

    reduced.set(false);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_TRUE(view.lastFrame());

    clock.advance(0.3);
    reduced.set(true);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(view.lastFrame());
    const qsizetype still = delivered();
    clock.advance(1);
    EXPECT_EQ(delivered(), still);

    const qsizetype beforeExplicit = delivered();
    view.present(sink, kText, false, QUuid::createUuid(), /*reduceMotion*/ true);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(delivered(), beforeExplicit + 1);
}

TEST_F(TodoStatusReminderViewTest, WithoutScreensItStaysStillAtScaleTwo) {
    bar.setScreens({});
    present(run);
    EXPECT_EQ(delivered(), 1);
    EXPECT_EQ(view.rasterScale(), 2);
    EXPECT_FALSE(view.isAnimating());
}

TEST_F(TodoStatusReminderViewTest, TheClockFollowsTheFastestScreenCappedAtSixty) {
    bar.setScreens({screen("DP-1", 1, 30), screen("DP-2", 2, 24)});
    present(run);
    EXPECT_DOUBLE_EQ(clock.framePeriod(), 1.0 / 30);
    bar.setScreens({screen("DP-1", 1, 30), screen("DP-2", 2, 144)});
    EXPECT_DOUBLE_EQ(clock.framePeriod(), 1.0 / 60);
    EXPECT_TRUE(view.isAnimating());
}

TEST_F(TodoStatusReminderViewTest, ATrayGetsTheSquareBadgeOnlyAsOftenAsItShowsPictures) {
    bar.setReportsGeometry(false);
    bar.setPicturePeriod(0.5);
    present(run);
    ASSERT_EQ(delivered(), 1);
    EXPECT_EQ(sink->pictures.last().size(), QSizeF(24, 24));
    // The clock wakes the app only as often as a picture can be shown.
    EXPECT_DOUBLE_EQ(clock.framePeriod(), 0.5);
    clock.advance(1.0);
    EXPECT_GE(delivered(), 2);
    EXPECT_LE(delivered(), 3);
    clock.advance(0.5);  // the still frame still arrives
    EXPECT_EQ(view.lastFrame(), TodoCheckmarkFrame::still());
}

// A bar of still pictures (the tray, where every picture crosses the bus to the desktop's
// panel) gets one still badge when a reminder falls due and one when it is handled: the
// app's clock never ticks for it, however long the reminder stays due.
TEST_F(TodoStatusReminderViewTest, ABarOfStillPicturesGetsTheStillBadgeAndNoTicks) {
    bar.setReportsGeometry(false);
    bar.setPicturePeriod(0.5);
    bar.setShowsMotion(false);
    present(run);
    ASSERT_EQ(delivered(), 1);
    EXPECT_EQ(sink->pictures.last().size(), QSizeF(24, 24));
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_FALSE(view.lastFrame());
    clock.advance(600);
    EXPECT_EQ(delivered(), 1);
    // Another reminder falls due (a new run): the same still badge, drawn once more at most.
    present(QUuid::createUuid(), QStringLiteral("待处理 3"));
    EXPECT_LE(delivered(), 2);
    EXPECT_FALSE(clock.isTicking());

    // The strip, where motion shows, animates the same reminder again.
    bar.setShowsMotion(true);
    EXPECT_TRUE(view.isAnimating());
}

TEST_F(TodoStatusReminderViewTest, WhileNothingShowsTheItemNothingTicks) {
    bar.setReportsGeometry(false);
    bar.setPicturePeriod(0.5);
    bar.setShowsItems(false);
    present(run);
    EXPECT_FALSE(clock.isTicking());
    clock.advance(3.0);
    const qsizetype before = delivered();

    // A tray appears: the animation runs at its pace; it goes: the clock rests again.
    bar.setShowsItems(true);
    EXPECT_TRUE(clock.isTicking());
    clock.advance(2.0);
    EXPECT_GT(delivered(), before);
    bar.setShowsItems(false);
    EXPECT_FALSE(clock.isTicking());
}

TEST_F(TodoStatusReminderViewTest, NothingToShowOrNoButtonStopsTheAnimation) {
    present(run);
    present(run, std::nullopt);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(delivered(), 1);

    present(run);
    EXPECT_TRUE(view.isAnimating());
    sink.reset();  // the button went away
    clock.runFrame();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(clock.isTicking());

    view.present(std::weak_ptr<TodoReminderAlertSink>(), kText, false, run);  // no button at all
    EXPECT_FALSE(clock.isTicking());

    auto other = std::make_shared<RecordingSink>();
    view.present(other, kText, false, run);  // a new button gets the picture at once
    EXPECT_EQ(other->pictures.size(), 1);
    view.stop();
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(other->pictures.size(), 1);
}

}  // namespace
}  // namespace quillon
