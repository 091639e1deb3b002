/*
 * Drives toast presentation on a fake clock: sliding and fading in, leaving, being replaced, and
 * staying still in a hidden viewport. Presenting puts the toast into the viewport, advancing the
 * time moves offset and opacity together, and dismissing runs the way out before the toast is
 * hidden and deleted. Reduced motion keeps the fade and drops the slide. Deletion is deferred, so
 * tests that check it flush those events first. The last test pins the durations, offsets and
 * curves that the time steps elsewhere rely on.
 */
#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <vector>

#include "platform/foundation/FakeTime.h"
#include "platform/motion/FakeReducedMotion.h"
#include "tests/support/StrayWindows.h"
#include "ui-kit/toast/PanelFeedbackToast.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastMotion.h"
#include "ui-kit/toast/PanelToastPresentation.h"
#include "ui-kit/toast/PanelToastView.h"

using namespace quillon;
using quillon::test::StrayWindows;

namespace {

// One fake time serves both time arguments of the presentation, so nothing moves until a test
// advances it. The viewport is declared last and therefore destroyed first, with any toast still
// inside it, while the presentation is alive.
class ToastPresentationTest : public ::testing::Test {
protected:
    FakeTime time;
    FakeReducedMotion motion;
    PanelToastPresentation presentation{PanelToastPresentation::following(motion), time, time};
    QWidget viewport;

    void SetUp() override {
        viewport.resize(400, 300);
        viewport.show();  // a hidden widget hears of a resize only when it is shown
    }

    // The toast starts without a parent; presenting it makes it a child of the viewport.
    static PanelToastView* makeToast(const QString& message) {
        PanelToastContent content;
        content.message = message;
        content.actionTitle = QStringLiteral("撤销");
        return new PanelToastView(content);
    }
    // The toast's resting frame in the 400 × 300 viewport, moved down by `offset`.
    static QRect frame(int offset) { return QRect(16, 300 - 56 + offset, 368, 40); }
    // No event loop runs between the steps of a test, so objects waiting for deferred deletion
    // would stay alive without this explicit flush.
    static void deleteRemoved() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(ToastPresentationTest, SlidesInFrom8PointsBelowWhileFadingIn) {
    PanelToastView* toast = makeToast(QStringLiteral("已删除"));
    presentation.present(toast, &viewport);
    EXPECT_EQ(presentation.presented(), toast);
    EXPECT_EQ(toast->parentWidget(), &viewport);
    // The resting top is 300 - 56 = 244, so the slide starts at 252, fully transparent.
    EXPECT_EQ(toast->geometry(), frame(8));
    EXPECT_EQ(toast->opacity(), 0);

    // Half of the 0.22 seconds of the way in, so both values must lie strictly between their ends.
    time.advance(0.11);
    EXPECT_GT(toast->opacity(), 0.3);
    EXPECT_LT(toast->opacity(), 1);
    EXPECT_GT(presentation.offset(), 0);
    EXPECT_LT(presentation.offset(), 8);
    // Both follow one progress value: at an opacity of 0.75, for example, the offset is 8 × 0.25 =
    // 2.
    EXPECT_NEAR(presentation.offset(), 8 * (1 - toast->opacity()), 1e-9) << "offset and alpha move together";

    // 0.31 seconds have now passed, beyond the 0.22 needed, so the end values are exact.
    time.advance(0.2);
    EXPECT_FALSE(presentation.isAnimating());
    EXPECT_EQ(toast->opacity(), 1);
    EXPECT_EQ(presentation.offset(), 0);
    EXPECT_EQ(toast->geometry(), frame(0));
    EXPECT_TRUE(toast->actionButton()->isEnabled());
}

TEST_F(ToastPresentationTest, SlidesOutOver018SecondsAndIsThenRemoved) {
    // The guarded pointer turns null when the toast is deleted, which lets the end of the test
    // observe the deletion.
    QPointer<PanelToastView> toast = makeToast(QStringLiteral("已删除"));
    presentation.present(toast, &viewport);
    time.advance(1);
    std::vector<bool> focus;
    // Set after the toast has arrived, so the record holds only what the dismissal reports.
    toast->setOnFocusChange([&](bool focused) { focus.push_back(focused); });

    presentation.dismiss();
    EXPECT_TRUE(presentation.isExiting());
    EXPECT_TRUE(toast->isRetiring());
    // The controls go dead as soon as the exit begins, so a toast on its way out cannot be acted
    // on again.
    EXPECT_FALSE(toast->actionButton()->isEnabled());
    EXPECT_FALSE(toast->dismissButton()->isEnabled());
    EXPECT_EQ(focus, std::vector<bool>{false});

    time.advance(0.1);
    EXPECT_GT(presentation.offset(), 0);
    EXPECT_EQ(presentation.presented(), toast.data());
    // 0.2 seconds in total exceeds the 0.18 of the exit; at 0.1 the toast was still the presented
    // one.
    time.advance(0.1);
    EXPECT_EQ(presentation.presented(), nullptr);
    EXPECT_TRUE(toast->isHidden());
    deleteRemoved();
    EXPECT_TRUE(toast.isNull()) << "the presentation deletes the toast it took away";

    presentation.dismiss();  // nothing presented: no effect
    EXPECT_FALSE(presentation.isAnimating());
}

// A closed panel's toast is seen by nobody: no frame timer wakes the app for it. It
// waits at its start and slides in when the panel shows; dismissed unseen, it goes at once.
TEST_F(ToastPresentationTest, InAHiddenViewportNothingAnimates) {
    viewport.hide();
    QPointer<PanelToastView> toast = makeToast(QStringLiteral("已删除"));
    presentation.present(toast, &viewport);
    EXPECT_FALSE(presentation.isAnimating());
    // Counting the timers, beyond asking whether it animates, proves that nothing is scheduled to
    // wake up.
    EXPECT_EQ(time.activeTimerCount(), 0);
    presentation.dismiss();
    EXPECT_FALSE(presentation.isAnimating());
    EXPECT_EQ(time.activeTimerCount(), 0);
    EXPECT_EQ(presentation.presented(), nullptr);
    EXPECT_FALSE(presentation.isExiting());
    EXPECT_TRUE(toast->isHidden());

    PanelToastView* next = makeToast(QStringLiteral("已恢复"));
    presentation.present(next, &viewport);
    // Longer than a whole slide, yet the opacity stays 0: time spent hidden does not count towards
    // the way in.
    time.advance(1);
    EXPECT_EQ(next->opacity(), 0);
    // Showing the viewport is what starts the slide, from the full offset of 8, without another
    // call to present.
    viewport.show();
    EXPECT_TRUE(presentation.isAnimating());
    EXPECT_EQ(next->geometry(), frame(8));
    time.advance(0.3);
    EXPECT_EQ(next->geometry(), frame(0));
    EXPECT_EQ(next->opacity(), 1);
}

TEST_F(ToastPresentationTest, WithReducedMotionTheToastOnlyFadesBothWays) {
    motion.set(true);  // the desktop turned animations off
    PanelToastView* toast = makeToast(QStringLiteral("已删除"));
    presentation.present(toast, &viewport);
    // Twenty frames of 1/60 second make about 0.33 seconds, past the 0.22 of the fade, so the
    // toast is checked at rest in each frame as well as at the end. The loop variable hides the
    // fixture's function of the same name, hence the explicit this.
    for (int frame = 0; frame < 20; ++frame) {
        time.advance(1.0 / 60);
        EXPECT_EQ(presentation.offset(), 0);
        EXPECT_EQ(toast->geometry(), this->frame(0));
    }
    EXPECT_EQ(toast->opacity(), 1);

    presentation.dismiss();
    // Halfway through the 0.18 second exit; with the 0.1 below it comes to 0.19, just past its
    // end.
    time.advance(0.09);
    EXPECT_EQ(presentation.offset(), 0);
    EXPECT_GT(toast->opacity(), 0);
    EXPECT_LT(toast->opacity(), 1);
    time.advance(0.1);
    EXPECT_EQ(presentation.offset(), 0);
    EXPECT_EQ(presentation.presented(), nullptr);

    // The same presentation object is used on, so this shows that the setting is not fixed when it
    // is built.
    motion.set(false);  // read again at every slide
    PanelToastView* next = makeToast(QStringLiteral("已恢复"));
    presentation.present(next, &viewport);
    EXPECT_EQ(next->geometry(), frame(8));
}

TEST_F(ToastPresentationTest, DismissingHalfwayInStartsFromTheCurrentOffsetAndAlpha) {
    PanelToastView* toast = makeToast(QStringLiteral("已删除"));
    presentation.present(toast, &viewport);
    time.advance(0.1);
    // Taken before the dismissal as the values the way out must continue from; starting it from
    // rest would make the toast jump.
    const double offset = presentation.offset();
    const double alpha = toast->opacity();
    ASSERT_GT(offset, 0);
    ASSERT_LT(alpha, 1);

    presentation.dismiss();
    presentation.dismiss();  // a second dismissal changes nothing
    // One frame is about 9% of the 0.18 second exit. A second dismissal that restarted or finished
    // the exit would be at odds with the single exit expected here.
    time.advance(1.0 / 60);
    // One frame into an ease-in: barely moved from where the slide-in stopped.
    EXPECT_NEAR(presentation.offset(), offset, 0.2);
    EXPECT_LE(toast->opacity(), alpha);
    EXPECT_GT(toast->opacity(), alpha * 0.9);
}

TEST_F(ToastPresentationTest, ASecondToastReplacesTheFirstAtOnceEvenWhileItSlidesOut) {
    QPointer<PanelToastView> first = makeToast(QStringLiteral("第一条"));
    presentation.present(first, &viewport);
    time.advance(1);
    presentation.dismiss();
    // Well short of 0.18 seconds, so the first toast is still sliding out when the second arrives.
    time.advance(0.05);

    QPointer<PanelToastView> second = makeToast(QStringLiteral("第二条"));
    presentation.present(second, &viewport);
    EXPECT_TRUE(first->isHidden()) << "removed at once";
    EXPECT_EQ(presentation.presented(), second.data());
    EXPECT_FALSE(presentation.isExiting());
    EXPECT_EQ(second->geometry(), frame(8)) << "the new toast slides in from the start";
    time.advance(0.3);
    EXPECT_EQ(second->geometry(), frame(0));
    EXPECT_EQ(second->opacity(), 1);
    // Flushing proves that only the replaced toast was marked for deletion; the new one must
    // survive it.
    deleteRemoved();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

TEST_F(ToastPresentationTest, PresentingTheShownToastAgainOnlyPutsItBackInPlace) {
    PanelToastView* toast = makeToast(QStringLiteral("已删除"));
    presentation.present(toast, &viewport);
    time.advance(1);
    // A repeat for the toast already shown must neither restart the slide nor turn it transparent
    // again.
    presentation.present(toast, &viewport);
    EXPECT_FALSE(presentation.isAnimating());
    EXPECT_EQ(toast->opacity(), 1);

    viewport.resize(500, 200);
    // The width is 500 - 2 × 16 = 468 and the top is 200 - 56 = 144. The resize alone must place
    // it there, before present is called again.
    EXPECT_EQ(toast->geometry(), QRect(16, 200 - 56, 468, 40)) << "follows a resized viewport";
    presentation.present(toast, &viewport);
    EXPECT_EQ(toast->geometry(), QRect(16, 200 - 56, 468, 40));
}

// Every kind of toast, built, shown, updated to another kind and taken away, opens no
// window of its own: a control shown before it had its parent would flash up as a
// window, and the window manager would hand it the keyboard taken from the panel.
TEST_F(ToastPresentationTest, NoKindOfToastFlashesUpAWindowOfItsOwn) {
    struct Kind {
        const char* name;
        PanelToastContent content;
    };
    // Takes every varying part as an argument, so each row below states its full combination of
    // action, warning, symbol and dismiss button.
    const auto kind = [](QString message, std::optional<QString> action, bool warning, std::optional<QString> symbol,
                         bool dismiss) {
        PanelToastContent content;
        content.message = std::move(message);
        content.actionTitle = std::move(action);
        content.warning = warning;
        content.symbol = std::move(symbol);
        content.showsDismiss = dismiss;
        return content;
    };
    const std::vector<Kind> kinds{
        {"undo", kind(QStringLiteral("已完成"), QStringLiteral("撤销完成"), false, std::nullopt, true)},
        {"notice", kind(QStringLiteral("已保存"), std::nullopt, false, std::nullopt, true)},
        {"sort boundary",
         kind(QStringLiteral("仅限当前待办内排序：a"), std::nullopt, false, QStringLiteral("arrow.up.arrow.down"), false)},
        {"error with repair", kind(QStringLiteral("无法保存"), QStringLiteral("重试"), true, std::nullopt, true)},
        {"error", kind(QStringLiteral("无法读取"), std::nullopt, true, std::nullopt, true)},
    };
    const QWidget* window = viewport.window();
    // Runs all 25 ordered pairs, a kind followed by itself included, because an update may have to
    // create controls that the first kind lacked.
    for (const Kind& shown : kinds) {
        for (const Kind& next : kinds) {
            // Made anew for each pair, so a failure message names the pair that caused it.
            StrayWindows strays;
            auto* toast = new PanelToastView(shown.content);
            presentation.present(toast, &viewport);
            // Both waits of 0.3 seconds outlast their slides, 0.22 in and 0.18 out, so each pair
            // ends with its toast gone before the next begins.
            time.advance(0.3);
            toast->update(next.content);
            // Delivers events that the update may have posted, so that their effects happen while
            // windows are still being watched.
            QCoreApplication::sendPostedEvents();
            presentation.dismiss();
            time.advance(0.3);
            deleteRemoved();
            EXPECT_TRUE(strays.shown().isEmpty())
                << shown.name << " then " << next.name << " showed windows: " << strays.describe().toStdString();
            EXPECT_EQ(viewport.window(), window);
        }
    }

    StrayWindows strays;
    PanelFeedbackToastContent feedback;
    feedback.feedback = Feedback{QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("已删除"), true};
    feedback.actionTitle = QStringLiteral("撤销删除");
    auto* toast = new PanelFeedbackToast(feedback);
    presentation.present(toast, &viewport);
    // A new id turns the update into another record, and dropping the action changes the controls
    // at the same time.
    feedback.feedback.id = QUuid::createUuid();
    feedback.actionTitle.reset();
    toast->setContent(feedback);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(strays.shown().isEmpty()) << "the feedback toast showed windows: " << strays.describe().toStdString();
}

// Reduced motion changes only the offset, from 8 to 0; the durations stay, which is why the other
// tests can use the same time steps for both.
TEST(ToastMotion, EntersEasingOutAndLeavesEasingInWithOrWithoutTheSlide) {
    const auto full = PanelToastMotion::transition(false);
    EXPECT_EQ(full.insertion.duration, 0.22);
    EXPECT_EQ(full.removal.duration, 0.18);
    EXPECT_EQ(full.insertion.offset, 8);
    EXPECT_EQ(full.removal.offset, 8);
    const auto reduced = PanelToastMotion::transition(true);
    EXPECT_EQ(reduced.insertion.duration, 0.22);
    EXPECT_EQ(reduced.removal.duration, 0.18);
    EXPECT_EQ(reduced.insertion.offset, 0);
    EXPECT_EQ(reduced.removal.offset, 0);
    // Ease-out is ahead of linear time, ease-in behind it.
    EXPECT_GT(full.insertion.curve.valueForProgress(0.3), 0.4);
    EXPECT_LT(full.removal.curve.valueForProgress(0.3), 0.2);
    EXPECT_NEAR(full.insertion.curve.valueForProgress(1), 1, 1e-9);
}

}  // namespace
