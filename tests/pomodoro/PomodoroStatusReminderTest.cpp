/*
 * Checks the reminder that swings a glyph in a capsule on a status-bar button, from its plain
 * arithmetic up to its timing. The motion tests feed in elapsed seconds, and the artwork tests lay
 * out a capsule, render it and read its pixels. The reminder tests share a fixture in which
 * present() draws onto a fake button and a fake clock moves when a test advances it, so drawn
 * frames can be counted exactly. Ringing has to be presented before the clock is advanced, since
 * its phase counts from that moment. The last test measures item lengths without a reminder
 * object.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <optional>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/menubar/fake/FakeStatusItem.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "platform/motion/FrameClock.h"
#include "pomodoro/menubar/PomodoroAlertArtwork.h"
#include "pomodoro/menubar/PomodoroAlertMotion.h"
#include "pomodoro/menubar/PomodoroStatusReminder.h"

using namespace quillon;

namespace {

constexpr double kDegree = 0.017453292519943295;

// A cycle lasts 1.9 s: one second of swinging, then 0.9 s of rest. Times before the start give 0,
// and later cycles repeat the first. So 1.9625 s lies 0.0625 s into the second cycle and must give
// the same 8.203125° as 0.0625 s, while 3.8 + 0.5625 s lands in the third cycle at the full 12°.
TEST(PomodoroAlertMotionTest, AnglesOverOneCycle) {
    struct Case {
        double elapsed;
        double degrees;
    };
    for (const Case& entry : {Case{-0.5, 0}, Case{0, 0}, Case{0.0625, 8.203125}, Case{0.5625, 12}, Case{1.0, 0},
                              Case{1.5, 0}, Case{1.8999, 0}, Case{1.9625, 8.203125}, Case{3.8 + 0.5625, 12}}) {
        EXPECT_NEAR(PomodoroAlertMotion::angle(entry.elapsed), entry.degrees * kDegree, 1e-9) << entry.elapsed;
    }
    // Exact equality matters here, because tests further down compare lastAngle() with 0.0 without
    // a tolerance. A time that is not a number also counts as rest, so it cannot spread into the
    // drawing as an angle.
    EXPECT_EQ(PomodoroAlertMotion::angle(1.2), 0.0) << "the still part is exactly 0";
    EXPECT_EQ(PomodoroAlertMotion::angle(std::nan("")), 0.0);
    // Swings both ways within ±12°.
    EXPECT_LT(PomodoroAlertMotion::angle(0.6875), -11 * kDegree);
    for (double t = 0; t < 1.9; t += 0.01) EXPECT_LE(std::abs(PomodoroAlertMotion::angle(t)), 12 * kDegree + 1e-12);
}

TEST(PomodoroAlertMotionTest, TheRestEndsWhereTheNextSwingBegins) {
    struct Case {
        double elapsed;
        std::optional<double> restEnd;
    };
    for (const Case& entry : {Case{-0.5, std::nullopt}, Case{0, std::nullopt}, Case{0.99, std::nullopt},
                              Case{1.0, 1.9}, Case{1.8, 1.9}, Case{1.9 + 0.5, std::nullopt}, Case{3.8 + 1.2, 5.7}}) {
        const std::optional<double> end = PomodoroAlertMotion::restEnd(entry.elapsed);
        ASSERT_EQ(end.has_value(), entry.restEnd.has_value()) << entry.elapsed;
        if (!end) continue;
        EXPECT_NEAR(*end, *entry.restEnd, 1e-9) << entry.elapsed;
        // Ties restEnd() to angle(): halfway between the time asked about and the reported end the
        // glyph must still be at rest. From 1.0 s that point is 1.45 s.
        EXPECT_EQ(PomodoroAlertMotion::angle((entry.elapsed + *end) / 2), 0.0) << entry.elapsed;
    }
}

// Without text the capsule is 9 + 18 + 9 = 36 points wide around the icon. Text starts at 33,
// which is 6 points past the icon's right edge at 27, and has 9 points after it, hence advance +
// 42. The advance is rounded up first, so the capsule keeps a whole width. itemLength() adds 7
// points of margin to the capsule.
TEST(PomodoroAlertArtworkTest, CapsuleGeometryFollowsTheText) {
    const QFont font = StatusButton::defaultFont();
    const PomodoroAlertArtwork bare = PomodoroAlertArtwork::layout(QString(), font);
    EXPECT_EQ(bare.capsule, QRectF(0, 0, 36, 24));
    EXPECT_EQ(bare.icon, QRectF(9, 3, 18, 18));
    EXPECT_TRUE(bare.title.isEmpty());
    EXPECT_EQ(bare.itemLength(), 43);

    const QString text = QStringLiteral("休息结束");
    const PomodoroAlertArtwork withText = PomodoroAlertArtwork::layout(text, font);
    const double advance = std::ceil(QFontMetricsF(font).horizontalAdvance(text));
    EXPECT_EQ(withText.capsule, QRectF(0, 0, advance + 42, 24));
    EXPECT_EQ(withText.titleOrigin.x(), 33);
    EXPECT_NEAR(withText.title.center().y(), 12, 1e-9) << "the text's ink is centred in the capsule";
}

TEST(PomodoroAlertArtworkTest, FrameIsAnOrangeCapsuleWithAWhiteGlyphBetweenClearMargins) {
    const PomodoroAlertArtwork artwork = PomodoroAlertArtwork::layout(QString(), StatusButton::defaultFont());
    const QImage image = artwork.render(QString(), StatusButton::defaultFont(), 0, 2);
    ASSERT_EQ(image.size(), QSize(86, 48));  // (36 + 7) × 24 points at scale 2
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(qAlpha(image.pixel(2, 24)), 0) << "3.5 points of clear margin on the left";
    EXPECT_EQ(qAlpha(image.pixel(84, 24)), 0) << "and on the right";
    // Pixel positions are points times 2 and count from the image's edge, so the 3.5 points of
    // margin come before any capsule coordinate. This sample is pixel 15, 4 points into the
    // capsule and left of the icon, which starts at 9.
    const QColor capsule = image.pixelColor(int(2 * (3.5 + 4)), 24);
    EXPECT_EQ(capsule, PomodoroAlertArtwork::background());
    // The dial's ring crosses the glyph's vertical centre line near its bottom (grid y 22 → 19.5 pt).
    const QColor ring = image.pixelColor(int(2 * (3.5 + 18)), int(2 * 19.4));
    EXPECT_GT(ring.green(), 230) << "white stroke, not orange";
    // A scale of 0 leaves no pixels to draw on, and render() answers with a null image.
    EXPECT_TRUE(artwork.render(QString(), StatusButton::defaultFont(), 0, 0).isNull());
}

TEST(PomodoroAlertArtworkTest, ThePositiveAngleTurnsTheCrownLeft) {
    const QFont font = StatusButton::defaultFont();
    const PomodoroAlertArtwork artwork = PomodoroAlertArtwork::layout(QString(), font);
    // Finds the crown by colour, not by geometry. At scale 4 the top 7 points are 28 rows; the
    // blue channel separates white ink from the orange, and full alpha leaves out the half-clear
    // edge of the capsule. Dividing the mean by 4 turns pixels back into points, so the upright
    // crown is expected at 3.5 + 18 = 21.5.
    const auto crownCentre = [&](double angle) {
        const QImage image = artwork.render(QString(), font, angle, 4);
        // The crown is the topmost white ink: average x of the whitest pixels in the top rows.
        double sum = 0;
        int count = 0;
        for (int y = 0; y < 4 * 7; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                if (color.alpha() == 255 && color.blue() > 200) {
                    sum += x;
                    ++count;
                }
            }
        }
        return count ? sum / count / 4 : -1;
    };
    const double upright = crownCentre(0);
    EXPECT_NEAR(upright, 3.5 + 18, 0.5);
    // The sign decides the side, and a turn of 12° must move the crown by more than a point.
    // Reversing the rotation in render() would make both of these checks fail.
    EXPECT_LT(crownCentre(12 * kDegree), upright - 1);
    EXPECT_GT(crownCentre(-12 * kDegree), upright + 1);
}

// The order of the members matters. reminder is given clock and motion, so both are declared
// before it and outlive it. item and button are plain pointers to what bar made, and they hold
// good as long as bar lives.
class PomodoroStatusReminderTest : public ::testing::Test {
protected:
    FakeStatusBar bar;
    FakeStatusItem* item = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-pomodoro"), -1));
    StatusButton* button = item->button();
    FakeFrameClock clock{100.0};
    FakeReducedMotion motion{false};
    PomodoroStatusReminder reminder{clock, &motion, [] { return 2.0; }};
    // The id stays the same for a whole test, so presenting ringing again means the same ending,
    // which keeps its phase. A test that needs a new ending builds its own.
    PomodoroCompletionReminder ringing{QUuid::createUuid(), PomodoroKind::focus};
};

TEST_F(PomodoroStatusReminderTest, RingingInstallsFramesAndRestoresTheIdleLookOnce) {
    reminder.present(button, QStringLiteral("休息结束"), std::nullopt);
    EXPECT_EQ(reminder.renderedFrameCount(), 0);
    EXPECT_TRUE(button->image().isNull()) << "nothing rings: the button is left to the shell";

    reminder.present(button, QStringLiteral("休息结束"), ringing);
    EXPECT_TRUE(reminder.isRinging());
    EXPECT_TRUE(reminder.isAnimating());
    EXPECT_EQ(reminder.renderedFrameCount(), 1);
    EXPECT_FALSE(button->image().isTemplate);
    EXPECT_EQ(button->image().size().width(), reminder.capsuleRect().width() + 7);
    EXPECT_EQ(button->image().size().height(), 24);
    EXPECT_TRUE(button->title().isEmpty());
    EXPECT_EQ(button->imagePosition(), ImagePosition::imageOnly);

    // The idle look depends on the text. With text, two spaces are put before it and the glyph
    // leads; with an empty text the title stays empty, without the spaces, and the position
    // becomes imageOnly.
    reminder.present(button, QStringLiteral("休息结束"), std::nullopt);
    EXPECT_FALSE(reminder.isAnimating());
    EXPECT_TRUE(button->image().isTemplate);
    EXPECT_EQ(button->image().size(), QSizeF(18, 18));
    EXPECT_EQ(button->title().text, QStringLiteral("  休息结束"));
    EXPECT_EQ(button->imagePosition(), ImagePosition::imageLeading);

    reminder.present(button, QString(), ringing);
    reminder.present(button, QString(), std::nullopt);
    EXPECT_TRUE(button->title().isEmpty());
    EXPECT_EQ(button->imagePosition(), ImagePosition::imageOnly);
    const int frames = reminder.renderedFrameCount();
    // The idle look is put back at the step from ringing to not ringing, not at later idle calls.
    // A title set from outside in between shows this: the next idle present() must leave it alone,
    // and its own text "x" is not used.
    button->setTitle(StatusItemTitle(QStringLiteral("shell")));
    reminder.present(button, QStringLiteral("x"), std::nullopt);
    EXPECT_EQ(button->title().text, QStringLiteral("shell")) << "restored only once";
    EXPECT_EQ(reminder.renderedFrameCount(), frames);
}

// The ringing capsule is drawn only as often as the bar shows a new picture (the tray
// sends each over the bus, at most two a second), and not at all while nothing shows it.
TEST_F(PomodoroStatusReminderTest, RingingFramesFollowTheBarsPictureRateAndRestWhileNothingShowsThem) {
    reminder.setBar(&bar);
    bar.setPicturePeriod(0.5);
    reminder.present(button, QString(), ringing);
    const int first = reminder.renderedFrameCount();
    // The steps add up to 1 s. At one picture per 0.5 s about two fit into that time, so the limit
    // of 3 leaves room for one more at the edge, while a picture at each step would make 20.
    for (int step = 0; step < 20; ++step) clock.advance(0.05);  // the second of motion
    EXPECT_LE(reminder.renderedFrameCount() - first, 3) << "more pictures than the bar can show";
    EXPECT_GE(reminder.renderedFrameCount() - first, 1) << "the capsule stood still";

    // Hiding the items halts the motion without ending the ringing, so showing them again resumes
    // it with no new present().
    bar.setShowsItems(false);
    EXPECT_FALSE(reminder.isAnimating());
    const int hidden = reminder.renderedFrameCount();
    clock.advance(1.0);
    EXPECT_EQ(reminder.renderedFrameCount(), hidden);
    bar.setShowsItems(true);
    EXPECT_TRUE(reminder.isAnimating());
}

// A bar of still pictures (the tray) gets the capsule once, upright, and no ticks.
TEST_F(PomodoroStatusReminderTest, ABarOfStillPicturesGetsTheUprightCapsuleOnceAndNoTicks) {
    reminder.setBar(&bar);
    bar.setPicturePeriod(0.5);
    bar.setShowsMotion(false);
    reminder.present(button, QString(), ringing);
    // Ringing and animating are separate states: the capsule stays up while no motion runs. The
    // 600 s below hold more than 300 cycles, and none of them may add a frame.
    EXPECT_TRUE(reminder.isRinging());
    EXPECT_FALSE(reminder.isAnimating());
    EXPECT_EQ(reminder.renderedFrameCount(), 1);
    clock.advance(600);
    EXPECT_EQ(reminder.renderedFrameCount(), 1);

    // Rung on a bar that shows motion, then turned into one of still pictures: it stops.
    bar.setShowsMotion(true);
    EXPECT_TRUE(reminder.isAnimating());
    clock.advance(0.3);
    bar.setShowsMotion(false);
    EXPECT_FALSE(reminder.isAnimating());
    const int still = reminder.renderedFrameCount();
    clock.advance(60);
    EXPECT_EQ(reminder.renderedFrameCount(), still);
}

TEST_F(PomodoroStatusReminderTest, FramesFollowTheAngleAndTheSameReminderKeepsItsPhase) {
    reminder.present(button, QString(), ringing);
    clock.advance(0.5);
    ASSERT_TRUE(reminder.lastAngle());
    const int moving = reminder.renderedFrameCount();
    EXPECT_GE(moving, 25) << "about 30 frames in half a second of motion";

    // A longer text widens the capsule without restarting the motion.
    reminder.present(button, QStringLiteral("专注 00:10"), ringing);
    EXPECT_GT(reminder.capsuleRect().width(), 36);
    clock.advance(0.0625);  // 0.5625 s after the start: the full swing
    // The last frame may have been drawn up to one frame period before 0.5625 s, a little off the
    // peak, which is why this allows 0.6°.
    EXPECT_NEAR(*reminder.lastAngle(), 12 * kDegree, 0.6 * kDegree);

    // The still part of the cycle draws a single frame.
    clock.advance(0.5);  // now 1.0625 s in
    // Another 0.7 s leads from 1.0625 s to 1.7625 s, short of the next swing at 1.9 s, so the
    // whole step lies within the rest.
    const int atRest = reminder.renderedFrameCount();
    clock.advance(0.7);
    EXPECT_EQ(reminder.renderedFrameCount(), atRest);
    EXPECT_EQ(reminder.lastAngle(), 0.0);

    // A new ending starts its cycle from the beginning.
    reminder.present(button, QString(), PomodoroCompletionReminder{QUuid::createUuid(), PomodoroKind::rest});
    EXPECT_EQ(reminder.lastAngle(), 0.0);
    // Had the old phase been kept, this step would lead to 1.825 s, still at rest with an angle of
    // 0, and the lower bound below would fail. Counted from the new ending it is 0.0625 s, already
    // well into the first swing.
    clock.advance(0.0625);
    // The last frame fell within one frame period before 0.0625 s, where the angle rises.
    EXPECT_LE(*reminder.lastAngle(), PomodoroAlertMotion::angle(0.0625) + 1e-9);
    EXPECT_GE(*reminder.lastAngle(), PomodoroAlertMotion::angle(0.0625 - 1.0 / 60) - 1e-9);
}

// While the glyph is at rest (0.9 s of each 1.9 s cycle) nothing ticks: one wake brings
// the next swing, and the status updates of the ringing store leave the clock asleep.
TEST_F(PomodoroStatusReminderTest, TheClockSleepsWhileTheGlyphRestsAndWakesForTheNextSwing) {
    reminder.present(button, QString(), ringing);
    clock.advance(1.1);
    ASSERT_EQ(reminder.lastAngle(), 0.0);
    EXPECT_TRUE(reminder.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    ASSERT_TRUE(clock.nextWake());
    // The wake is an absolute clock time: ringing began at 100.0, and one cycle of 1.9 s makes
    // 101.9, give or take a frame.
    EXPECT_NEAR(*clock.nextWake(), 100.0 + PomodoroAlertMotion::kCycleSeconds, 1.0 / 60);

    const int frames = clock.framesDelivered();
    const int pictures = reminder.renderedFrameCount();
    // New text has to be drawn even at rest, but it must not set the clock ticking. So the picture
    // count rises by 1 while the clock's count of delivered frames stays put.
    reminder.present(button, QStringLiteral("专注结束"), ringing);  // a status update while at rest
    clock.advance(0.7);  // 1.8 s
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(clock.framesDelivered(), frames);
    EXPECT_EQ(reminder.renderedFrameCount(), pictures + 1) << "only the update itself drew";

    clock.advance(0.2);  // the next swing
    EXPECT_TRUE(clock.isTicking());
    EXPECT_GT(reminder.renderedFrameCount(), pictures + 1);

    // Ten cycles wake the clock for their seconds of motion only.
    const int before = clock.framesDelivered();
    // Ten cycles are 19 s, which at 60 frames a second would make 1140 frames if the rests ticked
    // too. With the swings alone the count must lie between 550 and 630. Whole cycles also lead
    // back to the same phase, here 0.1 s into a swing.
    clock.advance(10 * PomodoroAlertMotion::kCycleSeconds);
    EXPECT_LE(clock.framesDelivered() - before, 10 * (60 + 3));
    EXPECT_GE(clock.framesDelivered() - before, 10 * 55);

    // Ringing ends while at rest: neither ticks nor a wake are left.
    clock.advance(1.2);
    reminder.present(button, QString(), std::nullopt);
    EXPECT_FALSE(reminder.isAnimating());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_FALSE(clock.nextWake());
}

TEST_F(PomodoroStatusReminderTest, ReducedMotionHoldsTheGlyphStillWithoutATimer) {
    motion.set(true);
    reminder.present(button, QString(), ringing);
    EXPECT_TRUE(reminder.reducesMotion());
    EXPECT_FALSE(reminder.isAnimating());
    EXPECT_EQ(reminder.lastAngle(), 0.0);
    const int frames = reminder.renderedFrameCount();
    clock.advance(1);
    EXPECT_EQ(reminder.renderedFrameCount(), frames);

    // The reminder follows the setting while it rings: the count rises by 1 although the clock has
    // not moved and present() was not called again.
    motion.set(false);
    EXPECT_TRUE(reminder.isAnimating()) << "turning motion back on starts at once";
    EXPECT_EQ(reminder.renderedFrameCount(), frames + 1);

    reminder.present(button, QString(), ringing, true);  // a per-call override wins
    EXPECT_FALSE(reminder.isAnimating());
}

TEST_F(PomodoroStatusReminderTest, AGoneButtonOrDetachStopsDrawing) {
    reminder.present(button, QString(), ringing);
    reminder.detach();
    EXPECT_FALSE(reminder.isAnimating());
    EXPECT_FALSE(clock.isTicking());

    // This reminder has no reduced-motion setting and rings on a bar of its own, so that bar can
    // be destroyed in the middle of a swing. Frames would be due in the 0.2 s that follow; the
    // reminder has to notice that the button is gone, or it would draw through a dangling pointer.
    PomodoroStatusReminder other{clock, nullptr, [] { return 2.0; }};
    auto otherBar = std::make_unique<FakeStatusBar>();
    other.present(otherBar->createItem(QStringLiteral("other"), -1)->button(), QString(), ringing);
    const int frames = other.renderedFrameCount();
    otherBar.reset();  // the button goes with its bar
    clock.advance(0.2);
    EXPECT_EQ(other.renderedFrameCount(), frames);
}

TEST_F(PomodoroStatusReminderTest, RequiredLengths) {
    // Ringing: the capsule plus 7, whatever the measure says.
    const StatusArtworkMeasure none;
    EXPECT_EQ(PomodoroStatusReminder::requiredLength(*button, QString(), true, none), 43);
    EXPECT_EQ(button->imagePosition(), ImagePosition::imageOnly);
    EXPECT_TRUE(button->image().isTemplate) << "the idle glyph is put back first";

    // Idle: from the first ink column with text, the ink's width without.
    StatusArtworkMeasure measure;
    QString seenTitle;
    // The button must already wear the idle look for the requested text when it is measured.
    // Recording the title from inside the measure proves that order.
    measure.nativeArtwork = [&seenTitle](const StatusButton& measured) {
        seenTitle = measured.title().text;
        // 100 × 44 pixels at ratio 2 are 50 × 22 points, and the ink below starts at 3 and is 40
        // wide. With text the length runs from the first ink to the image's end, 50 - 3 + 7 = 54.
        // Without text it is the ink alone, 40 + 7 = 47. When no ink is found the whole image
        // counts, 50 + 7 = 57.
        QImage image(100, 44, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        return StatusImage{image, true};
    };
    measure.inkBounds = [](const QImage&) { return std::optional<QRectF>(QRectF(3, 0, 40, 22)); };
    EXPECT_EQ(PomodoroStatusReminder::requiredLength(*button, QStringLiteral("专注 24:59"), false, measure), 50 - 3 + 7);
    EXPECT_EQ(seenTitle, QStringLiteral("  专注 24:59"));
    EXPECT_EQ(button->imagePosition(), ImagePosition::imageLeading);
    EXPECT_EQ(PomodoroStatusReminder::requiredLength(*button, QString(), false, measure), 40 + 7);
    EXPECT_TRUE(seenTitle.isEmpty());
    measure.inkBounds = [](const QImage&) { return std::optional<QRectF>(); };
    EXPECT_EQ(PomodoroStatusReminder::requiredLength(*button, QString(), false, measure), 50 + 7);
}

}  // namespace
