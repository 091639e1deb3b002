/*
 * Checks the toast at two levels: first the frame arithmetic, fed with plain sizes and flags, then
 * live PanelToastView widgets whose child geometry, text, mark and callbacks are read back after
 * construction or update(). The view tests get their input from content() and run the event queue
 * wherever Qt defers the work under test. Tests that send real input need a shown window, and wait
 * until it is exposed or active before the first event. The last test judges rendered pixels
 * instead of properties.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastGeometry.h"
#include "ui-kit/toast/PanelToastLabel.h"
#include "ui-kit/toast/PanelToastMark.h"
#include "ui-kit/toast/PanelToastView.h"

using namespace quillon;

namespace {

// The default title gives a toast with an action button; passing std::nullopt gives one without.
// The other fields keep their defaults, so tests on warnings, symbols or callbacks set those
// themselves.
PanelToastContent content(QString message, std::optional<QString> actionTitle = QStringLiteral("撤销")) {
    PanelToastContent toast;
    toast.message = std::move(message);
    toast.actionTitle = std::move(actionTitle);
    return toast;
}

// Counts the layout passes a widget asks for.
class LayoutRequests : public QObject {
public:
    // Only events delivered to the watched widget itself pass through here, not those of its
    // children.
    explicit LayoutRequests(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false lets the event travel on, so counting a layout pass does not prevent it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

// Layout requests are posted rather than delivered at once, so a count or geometry read before
// this call could miss them.
void runPostedEvents() { QCoreApplication::sendPostedEvents(); }

}  // namespace

TEST(ToastGeometry, PlacesMarkButtonsAndMessageOnThe360By40Bar) {
    const QSizeF size(360, 40);
    // The two flags stand for the action and the close button, in that order.
    const auto both = PanelToastGeometry::frames(size, 40.3, true, true, 16);
    EXPECT_EQ(both.mark, QRectF(18, 12, 16, 16));
    EXPECT_EQ(both.dismiss, QRectF(316, 6, 28, 28));
    // The action's right edge is fixed at 360 - 58 = 302 and its left edge moves with the title:
    // 302 - 41 = 261.
    EXPECT_EQ(both.action, QRectF(360 - 58 - 41, 6, 41, 28));  // the title's width rounded up
    // The message starts at 42 and stops 12 short of the action's left edge, which leaves 261 - 12
    // - 42 = 207.
    EXPECT_EQ(both.message, QRectF(42, 12, 261 - 12 - 42, 16));

    // A title of 9 is widened to 32, so the left edge is 302 - 32 = 270.
    const auto shortTitle = PanelToastGeometry::frames(size, 9, true, true, 16);
    EXPECT_EQ(shortTitle.action, QRectF(270, 6, 32, 28)) << "at least 32 wide";

    const auto actionOnly = PanelToastGeometry::frames(size, 9, true, false, 16);
    EXPECT_EQ(actionOnly.action, shortTitle.action) << "the action keeps its place without the close button";

    // Without an action the message may run to 304, which is 12 short of the close button at 316.
    // With neither button it runs to 342, the same 18 inset that the mark has on the left.
    const auto closeOnly = PanelToastGeometry::frames(size, 0, false, true, 16);
    EXPECT_EQ(closeOnly.message.right(), 360 - 56);
    const auto neither = PanelToastGeometry::frames(size, 0, false, false, 16);
    EXPECT_EQ(neither.message.right(), 360 - 18);

    // Here the action would span -38 to 22, so the message would have to end at -50, before its
    // own start at 42. The width of -92 must be clamped to zero.
    const auto narrow = PanelToastGeometry::frames(QSizeF(80, 40), 60, true, true, 16);
    EXPECT_EQ(narrow.message.width(), 0) << "never below zero";
}

TEST(ToastView, BuildsThe360By40ToastWithItsControlsInPlace) {
    PanelToastView toast(content(QStringLiteral("已删除“买牛奶”")));
    EXPECT_EQ(toast.size(), QSize(360, 40));
    EXPECT_EQ(toast.objectName(), "panel-toast");
    EXPECT_EQ(toast.surface()->geometry(), QRect(0, 0, 360, 40));
    EXPECT_EQ(toast.foreground()->geometry(), QRect(0, 0, 360, 40));
    EXPECT_EQ(toast.mark()->geometry(), QRect(18, 12, 16, 16));
    EXPECT_EQ(toast.dismissButton()->geometry(), QRect(316, 6, 28, 28));
    // The title's width depends on the font in use, so it is read back and the other positions are
    // derived from it instead of being fixed numbers.
    const int actionWidth = toast.actionButton()->width();
    EXPECT_GE(actionWidth, 32);
    EXPECT_EQ(toast.actionButton()->geometry(), QRect(302 - actionWidth, 6, actionWidth, 28));
    const QRect label = toast.messageLabel()->geometry();
    EXPECT_EQ(label.left(), 42);
    // left() + width() is used because QRect::right() is one less than the true edge.
    // QRectF::right() has no such offset, so the geometry test can use it directly.
    EXPECT_EQ(label.left() + label.width(), 302 - actionWidth - 12);
    EXPECT_EQ(label.height(), toast.messageLabel()->intrinsicHeight());
    // QRect::center() works in whole pixels: a label 16 high at 12 reports 19, not 20, hence the
    // tolerance of 1.
    EXPECT_NEAR(label.center().y(), 20, 1);
    EXPECT_EQ(toast.dismissButton()->accessibleName(), "关闭提示");
    EXPECT_TRUE(toast.dismissButton()->hasGlyph());
    EXPECT_FALSE(toast.actionButton()->hasGlyph());
    EXPECT_EQ(toast.accessibilityText(), "已删除“买牛奶”");

    // Without a title the button still exists but is hidden, and the message takes over its room
    // up to 304.
    PanelToastView plain(content(QStringLiteral("已保存"), std::nullopt));
    EXPECT_TRUE(plain.actionButton()->isHidden());
    EXPECT_EQ(plain.messageLabel()->geometry().left() + plain.messageLabel()->width(), 360 - 56);
}

TEST(ToastView, ALongMessageIsCutWithAnEllipsisOnOneLine) {
    // Seven characters repeated 20 times make 140, far more than the bar can hold.
    const QString message = QString(QStringLiteral("很长的提示文字")).repeated(20);
    PanelToastView toast(content(message));
    const PanelToastLabel* label = toast.messageLabel();
    // text() keeps the whole message; only displayedText() is shortened to the room there is.
    EXPECT_EQ(label->text(), message);
    EXPECT_TRUE(label->displayedText().endsWith(QChar(0x2026)));
    EXPECT_LT(label->displayedText().size(), message.size());
    EXPECT_EQ(label->height(), label->intrinsicHeight()) << "one line, never wrapped";
}

TEST(ToastView, MarksFollowTheWarningFlagAndSymbolAndAnUnknownSymbolStaysEmpty) {
    PanelToastView toast(content(QStringLiteral("已保存")));
    // The cast tells the kind of mark apart: it gives null when the view holds another class of
    // mark.
    auto* check = qobject_cast<PanelToastSymbolMark*>(toast.mark());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->hasImage());

    auto warning = content(QStringLiteral("保存失败"));
    warning.warning = true;
    toast.update(warning);
    // The update puts a different widget in place, so mark() is asked again after each update and
    // the earlier pointer is not reused.
    EXPECT_NE(qobject_cast<PanelToastWarning*>(toast.mark()), nullptr);
    EXPECT_TRUE(toast.markWarning());

    auto unknown = content(QStringLiteral("已保存"));
    unknown.symbol = QStringLiteral("no.such.symbol");
    toast.update(unknown);
    // An unknown name still gets a symbol mark, only without an image, and markSymbol() goes on
    // reporting the name that was asked for.
    auto* empty = qobject_cast<PanelToastSymbolMark*>(toast.mark());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hasImage());
    EXPECT_EQ(toast.markSymbol(), QStringLiteral("no.such.symbol"));
    // Any layout pass posted by the update has to run before the new mark's geometry is read.
    runPostedEvents();
    EXPECT_EQ(toast.mark()->geometry(), QRect(18, 12, 16, 16)) << "a new mark is laid out too";
}

TEST(ToastView, AnIdenticalUpdateChangesNothingAndLaysNothingOut) {
    int actions = 0;
    auto description = content(QStringLiteral("已删除"));
    PanelToastView toast(description);
    // A request still queued from construction would also be counted once the events run, so the
    // zero below covers the constructor too.
    LayoutRequests layouts(&toast);
    QWidget* mark = toast.mark();

    // Neither the callback nor the spoken text affects what is drawn, yet both must reach the
    // toast. That is why the same update is checked for no layout, the same mark widget, a new
    // accessible name and a working click.
    description.action = [&] { ++actions; };
    description.accessibilityMessage = QStringLiteral("已删除：买牛奶");
    toast.update(description);
    runPostedEvents();
    EXPECT_EQ(layouts.count, 0) << "new callbacks and a new spoken text change nothing visible";
    EXPECT_EQ(toast.mark(), mark);
    EXPECT_EQ(toast.messageLabel()->accessibleName(), "已删除：买牛奶");
    toast.actionButton()->click();
    EXPECT_EQ(actions, 1) << "the callbacks are replaced all the same";

    // Dropping the title hides the action and widens the message, which needs a layout pass. The
    // second call repeats the same content and must not add another.
    description.actionTitle.reset();
    toast.update(description);
    toast.update(description);
    runPostedEvents();
    EXPECT_EQ(layouts.count, 1) << "one pass for a visible change";
    EXPECT_EQ(toast.messageLabel()->geometry().left() + toast.messageLabel()->width(), 360 - 56);
}

TEST(ToastView, ARetiringToastLetsClicksThroughToWhatLiesBeneath) {
    QWidget window;
    window.resize(400, 100);
    auto* beneath = new QPushButton(&window);
    beneath->setGeometry(0, 0, 400, 100);
    int clicks = 0;
    QObject::connect(beneath, &QPushButton::clicked, [&] { ++clicks; });
    // The toast is created after the button, so as a later sibling it is stacked above it and gets
    // the first chance at a click.
    auto* toast = new PanelToastView(content(QStringLiteral("已删除"), std::nullopt), &window);
    toast->move(20, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QPoint onToast(200, 50);  // the message, not a button
    // The click goes to the window's handle, not to a widget, so that Qt itself finds the widget
    // under the point. Sending it straight to the toast would bypass the very lookup under test.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onToast);
    EXPECT_EQ(clicks, 0) << "the toast takes its own clicks";

    toast->setRetiring(true);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onToast);
    EXPECT_EQ(clicks, 1);
}

TEST(ToastView, TabOnAButtonGoesToTheOwnerAndShiftTabReportsBackwards) {
    QWidget window;
    auto* toast = new PanelToastView(content(QStringLiteral("已删除")), &window);
    std::vector<bool> advances;
    // The callback's argument is true for backwards, and the vector keeps the order of the
    // reports.
    toast->setAdvanceFocus([&](bool backwards) { advances.push_back(backwards); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    toast->actionButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toast->actionButton(), Qt::Key_Tab);
    EXPECT_TRUE(toast->actionButton()->hasFocus()) << "the toast moves no focus by itself";
    // keyClick delivers to the widget it is given, whether or not that has the focus. Shift+Tab
    // can arrive as Key_Backtab or as Key_Tab with Shift held, and both must report backwards.
    QTest::keyClick(toast->dismissButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(toast->dismissButton(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(advances, (std::vector<bool>{false, true, true}));
}

TEST(ToastView, ReportsButtonFocusOnTheNextTurnAndHoverAtOnce) {
    QWidget window;
    window.resize(400, 200);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    other->setGeometry(0, 0, 80, 30);
    auto* toast = new PanelToastView(content(QStringLiteral("已删除")), &window);
    toast->move(20, 100);
    std::vector<bool> focus;
    std::vector<bool> hover;
    toast->setOnFocusChange([&](bool focused) { focus.push_back(focused); });
    toast->setOnHoverChange([&](bool hovered) { hover.push_back(hovered); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Moving between two buttons makes one lose the focus before the other gains it. Reporting a
    // turn later lets the toast look at the settled state instead of that gap.
    toast->dismissButton()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(focus.empty()) << "deferred until the focus has settled";
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, std::vector<bool>{true});

    // From one toast button to the other: still focused.
    toast->actionButton()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The number of true reports is left open. What matters is that the single false comes last,
    // after the focus has gone to a widget outside the toast.
    ASSERT_GE(focus.size(), 2u);
    EXPECT_EQ(focus.back(), false);
    EXPECT_TRUE(std::all_of(focus.begin(), focus.end() - 1, [](bool f) { return f; }));

    // Drops whatever the pointer's position caused while the window was opening.
    hover.clear();
    // The toast covers x 20 to 380 and y 100 to 140, so the path starts above it, crosses two of
    // its children and ends below. Passing from one child to the next must not report a leave and
    // a new enter.
    QTest::mouseMove(window.windowHandle(), QPoint(200, 5));
    QTest::mouseMove(window.windowHandle(), QPoint(200, 120));  // over the message
    QTest::mouseMove(window.windowHandle(), QPoint(355, 120));  // over the close button: still inside
    QTest::mouseMove(window.windowHandle(), QPoint(200, 180));
    EXPECT_EQ(hover, (std::vector<bool>{true, false}));
}

// Nothing beneath the toast shows through it: without a blur behind it, a see-through
// plate lets the panel's controls (such as "+ 添加待办") show faintly under its text.
TEST(ToastView, WhatLiesBeneathDoesNotShowThroughTheSurface) {
    QWidget panel;
    panel.resize(404, 120);
    // Black makes any transparency measurable, since a see-through plate would come out darker
    // than its own colour.
    QPalette black = panel.palette();
    black.setColor(QPalette::Window, Qt::black);
    panel.setPalette(black);
    panel.setAutoFillBackground(true);
    auto* toast = new PanelToastView(content(QStringLiteral("已完成")), &panel);
    toast->setGeometry(22, 40, 360, 40);
    panel.show();
    // The image is in device pixels, so the sample point is scaled: at a ratio of 2, panel point
    // (222, 60) is read at (444, 120).
    const QImage drawn = panel.grab().toImage();
    const QColor surface = PanelEnvironment::of(toast).colors().surface;
    // Inside the plate, between the message's end and the action button: the plate alone.
    const QColor inside = drawn.pixelColor((toast->geometry().topLeft() + QPoint(200, 20)) * drawn.devicePixelRatio());
    EXPECT_EQ(inside.rgb(), surface.rgb()) << "the plate is drawn " << inside.name().toStdString() << " over black, not "
                                           << surface.name().toStdString();
}
