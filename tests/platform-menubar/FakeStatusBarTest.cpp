/*
 * Drives the in-memory status bar that other code can be tested against. It logs calls as text,
 * lets the test play the desktop by setting frames, clicking, entering and reordering, and passes
 * these on through the ordinary button and bar signals. The second test checks what the bar
 * derives from its list of screens.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/fake/FakeStatusBar.h"

namespace quillon {
namespace {

TEST(FakeStatusBar, RecordsOnlyRealChangesAndPlaysTheDesktop) {
    FakeStatusBar bar;
    // The cast reaches the test-side controls such as fakeButton(). The square length shows up in
    // the log as -2.
    auto* todo = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::square));
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  a")));
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  a")));
    todo->setLength(27);
    todo->setLength(27);
    EXPECT_EQ(bar.calls(), (QStringList{"createItem(QuillonModule-todo, -2)", "setTitle(QuillonModule-todo,   a)",
                                        "setLength(QuillonModule-todo, 27)"}));
    EXPECT_EQ(todo->fakeButton()->changeCount(StatusButton::Aspect::title), 1);

    // No window until the test gives one; then frames convert through it.
    EXPECT_FALSE(todo->button()->window());
    todo->fakeButton()->setFrame(QRectF(100, 0, 27, 24));
    EXPECT_EQ(*todo->button()->convertToScreen(QRectF(0, 0, 27, 24)), QRectF(100, 0, 27, 24));
    EXPECT_EQ(todo->button()->window()->level, kStatusWindowLevel);
    // A frame that is not a number passes through unchanged, so callers can be tested against it.
    todo->fakeButton()->setFrame(QRectF(NAN, 0, 27, 24));
    EXPECT_TRUE(std::isnan(todo->button()->window()->frame.x()));

    int clicks = 0;
    int enters = 0;
    QObject::connect(todo->button(), &StatusButton::clicked, [&](const StatusClick& click) {
        // Counts the click only if both the kind and the modifiers came through.
        clicks += click.kind == StatusClick::Kind::secondary && click.modifiers == Qt::ControlModifier;
    });
    QObject::connect(todo->button(), &StatusButton::hoverEntered, [&](quint64 number) { enters += number == 1; });
    todo->fakeButton()->click(StatusClick::Kind::secondary, Qt::ControlModifier);
    todo->fakeButton()->enter();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(enters, 1);

    todo->setHasButton(false);
    EXPECT_EQ(todo->button(), nullptr);
    EXPECT_DOUBLE_EQ(todo->occupiedWidth(), 0);

    StatusItem* app = bar.createItem(QStringLiteral("QuillonApp"), 30);
    QSignalSpy reordered(&bar, &StatusBar::itemsReordered);
    bar.reorder({todo, app});
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(bar.orderedItems(), (QList<StatusItem*>{todo, app}));
    bar.removeItem(app);
    bar.removeItem(app);
    // The log keeps both calls, though the second had nothing left to remove. The item object
    // outlives its removal, which is why isRemoved() can still be asked.
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem(QuillonApp)")), 2);
    EXPECT_TRUE(static_cast<FakeStatusItem*>(app)->isRemoved());
    EXPECT_EQ(bar.orderedItems(), (QList<StatusItem*>{todo}));
}

TEST(StatusBar, ScreensGiveTheLargestScaleAndTheAdapter) {
    FakeStatusBar bar;
    EXPECT_DOUBLE_EQ(bar.largestScale(), 2);
    ScreenInfo one;
    one.frame = QRectF(0, 0, 1000, 700);
    one.scale = 1;
    ScreenInfo two;
    two.frame = QRectF(1000, 0, 800, 600);
    two.scale = 1.5;
    bar.setScreens({one, two});
    EXPECT_DOUBLE_EQ(bar.largestScale(), 1.5);
    // Taken from the first screen, 0 + 700; the second would give 600.
    EXPECT_DOUBLE_EQ(bar.coordinates().primaryBottom(), 700);
    bar.setScreens({});
    // With no screens the scale falls back to 2 instead of keeping the last value, 1.5.
    EXPECT_DOUBLE_EQ(bar.largestScale(), 2);
    EXPECT_FALSE(bar.mainScreen());
}

}  // namespace
}  // namespace quillon
