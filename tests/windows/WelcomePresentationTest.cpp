// The welcome's model and geometry: the messages of `use`, `unavailable` and
// `menuBarUnavailable`, the window's height rule, the anchor test and the hint's
// title shown whole (with QUILLON_SHOTS_DIR set, the hint is saved there to look at).
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "windows/welcome/WelcomeAnchor.h"
#include "windows/welcome/WelcomeLayout.h"
#include "windows/welcome/WelcomeMenuBarHint.h"
#include "windows/welcome/WelcomePresentation.h"

namespace quillon {
namespace {

// Tests four parts of the welcome in isolation, without its controller or a menu bar. The
// presentation tests swap the `open` callback or call the failure methods directly, then read back
// the message and recovery left behind. The layout and anchor tests feed number tables to pure
// geometry functions, and one unshown widget checks that a resize moves only the bottom edge. The
// last test does show a real hint window, because the label's room is known only once the window
// has been laid out.
TEST(WelcomePresentationTest, UseExplainsAFailureOnlyWhenOpenDidNot) {
    WelcomePresentation presentation;
    presentation.open = [](SettingsModule) { return false; };
    presentation.use(SettingsModule::todo, true);
    EXPECT_EQ(presentation.message(), QStringLiteral("Couldn’t open this panel. Please try again."));
    EXPECT_FALSE(presentation.recovery());

    // This callback records its own reason before it returns false, so `use` must keep that reason
    // and not put the general "Couldn’t open" text over it. The general text is still set from the
    // call above, so the specific one also has to replace it.
    presentation.open = [&presentation](SettingsModule module) {
        presentation.unavailable(module, false, true);
        return false;
    };
    presentation.use(SettingsModule::motto, true);
    EXPECT_EQ(presentation.recovery(), WelcomeRecovery::outsideVisibleArea(SettingsModule::motto));
    ASSERT_TRUE(presentation.message());
    EXPECT_TRUE(presentation.message()->endsWith(QStringLiteral(" isn’t in the visible menu bar area. Make room, then try again.")));

    // A later success clears both.
    presentation.open = [](SettingsModule) { return true; };
    // The same module that just failed now opens, so a leftover message or recovery could only be
    // stale.
    presentation.use(SettingsModule::motto, true);
    EXPECT_FALSE(presentation.message());
    EXPECT_FALSE(presentation.recovery());
}

TEST(WelcomePresentationTest, UnavailableAndMenuBarMessagesInBothLanguages) {
    WelcomePresentation presentation;
    // The second argument picks the reason: true gives `disabled`, while false gave
    // `outsideVisibleArea` in the test above. The third picks the language, true for English.
    presentation.unavailable(SettingsModule::motto, true, false);
    EXPECT_EQ(presentation.message(),
              QStringLiteral("「") + localizedTitle(SettingsModule::motto, false) + QStringLiteral("」的菜单栏入口已关闭。"));
    EXPECT_EQ(presentation.recovery(), WelcomeRecovery::disabled(SettingsModule::motto));

    presentation.unavailable(SettingsModule::todo, true, true);
    EXPECT_EQ(presentation.message(), localizedTitle(SettingsModule::todo, true) + QStringLiteral(" is turned off in the menu bar."));

    // The presentation still holds the `disabled` recovery from the calls above, so this also
    // shows that a menu bar failure replaces both the text and the recovery.
    presentation.menuBarUnavailable(false);
    EXPECT_EQ(presentation.message(), QStringLiteral("请为菜单栏腾出空间，再试一次。"));
    EXPECT_EQ(presentation.recovery(), WelcomeRecovery::menuBarUnavailable());
    presentation.menuBarUnavailable(true);
    EXPECT_EQ(presentation.message(), QStringLiteral("Make room in the menu bar, then try again."));
}

TEST(WelcomeLayoutTest, TheWindowIsAsTallAsItsSectionsAndKeepsItsTopEdge) {
    // Each row is a count, then the height without and with a message. Counts 5 and 6 share 612,
    // so the sixth adds no height, and zero still leaves a window of 348. The message adds 64 in
    // every row, for example 540 to 604.
    const struct {
        int count;
        int withoutMessage;
        int withMessage;
    } cases[] = {{4, 540, 604}, {5, 612, 676}, {6, 612, 676}, {1, 444, 508}, {0, 348, 412}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(WelcomeLayout::height(c.count, false), c.withoutMessage);
        EXPECT_EQ(WelcomeLayout::height(c.count, true), c.withMessage);
    }
    QWidget window;
    window.setGeometry(100, 120, 780, 540);
    // Growing from 540 to 604 must leave y at 120, so the extra 64 goes below. The second call
    // takes it back to exactly the starting geometry, so repeated messages cannot make the window
    // drift.
    WelcomeLayout::resize(window, 4, true);
    EXPECT_EQ(window.geometry(), QRect(100, 120, 780, 604));
    WelcomeLayout::resize(window, 4, false);
    EXPECT_EQ(window.geometry(), QRect(100, 120, 780, 540));
}

TEST(WelcomeAnchorTest, AFrameCanAnchorOnlyWhenItLiesWhollyOnItsScreen) {
    const QRectF screen(0, 0, 1440, 900);  // y-up
    // Touching an edge is allowed: 876 + 24 = 900 is exactly the top. One step over is not: 1430 +
    // 30 = 1460 passes 1440, and 880 + 24 = 904 passes 900. With an inset of 24 the limit drops to
    // 876, so a frame ending at 850 + 24 = 874 still fits. A missing screen, a zero width and a
    // NaN coordinate are each refused.
    const struct {
        QRectF frame;
        std::optional<QRectF> screen;
        double inset;
        bool usable;
    } cases[] = {
        {{1300, 876, 30, 24}, screen, 0, true},
        {{1300, 876, 30, 24}, std::nullopt, 0, false},
        {{1300, 876, 0, 24}, screen, 0, false},
        {{1430, 876, 30, 24}, screen, 0, false},      // straddles the right edge
        {{1300, 880, 30, 24}, screen, 0, false},      // above the top
        {{1300, 876, 30, 24}, screen, 24, false},     // in a top band, no areas beside it
        {{1300, 850, 30, 24}, screen, 24, true},      // below the band
        {{qQNaN(), 876, 30, 24}, screen, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WelcomeAnchor::isUsable(c.frame, c.screen, c.inset), c.usable)
            << c.frame.x() << "," << c.frame.y() << " inset " << c.inset;
    }
}

}  // namespace
TEST(WelcomeMenuBarHintTest, TheTitleIsShownWholeInBothLanguages) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        WelcomeMenuBarHint hint;
        ASSERT_TRUE(hint.show(nullptr, QRectF(600, 0, 30, 24), QRectF(0, 24, 1280, 776), english));
        // The label's rectangle is meaningful only after the window has been shown and laid out,
        // so the measuring below waits for this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(hint.window()));
        EXPECT_EQ(hint.window()->width(), WelcomeMenuBarHint::kWidth);
        auto* title = hint.window()->findChild<QLabel*>(QStringLiteral("welcome-hint-title"));
        ASSERT_TRUE(title);
        // The room the text needs at the label's width, wrapped at spaces where it must.
        const QRect room = title->contentsRect();
        const QRect needed = QFontMetrics(title->font()).boundingRect(room, Qt::TextWordWrap, title->text());
        // Word wrap does not split a single long word, so such a word would show up as too much
        // width and not as another line. That is why width and height are both checked.
        EXPECT_LE(needed.width(), room.width()) << title->text().toStdString();
        EXPECT_LE(needed.height(), room.height()) << title->text().toStdString();
        EXPECT_LE(title->geometry().right(), hint.window()->width() - 20);
        if (const QString folder = qEnvironmentVariable("QUILLON_SHOTS_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            hint.window()->grab().save(folder + (english ? QStringLiteral("/hint-english.png") : QStringLiteral("/hint-chinese.png")));
        }
        hint.dismiss();
    }
}

}  // namespace quillon
