/*
 * Checks where a panel may be anchored to a status item and when that anchor is refused. The first
 * tests call the geometry functions directly with y-up rectangles. The fixture then drives a menu
 * bar with two module slots: its fake buttons take y-down frames, and the slots answer in y-up
 * ones. The last tests turn geometry reports off, so a slot has no window and falls back on the
 * tray's reported place or a screen corner. Time is fake and moves only when a test advances it,
 * which the limit on repeated log entries relies on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/FakeTime.h"
#include "shell/menubar/NativeMenuBar.h"
#include "shell/menubar/StatusItemHoverRegion.h"
#include "tests/shell/MenuBarTestSupport.h"

namespace quillon {
namespace {

using testing::DiagnosticsRecorder;

// y-up: the screen is 1440 x 900, the bar the top 24.
const QRectF kScreen(0, 0, 1440, 900);
// With the screen's top at 900, the band runs from y 876 to 900.
constexpr double kBar = 24;

// One row of the table, all in y-up coordinates. An empty reason means that the anchor is
// accepted.
struct RejectionCase {
    const char* name;
    QRectF button;
    std::optional<QRectF> screen;
    double menuBarHeight;
    std::optional<QString> reason;
};

// Edges may overshoot by up to half a unit. On the left, -0.5 passes and -0.6 fails; on the right,
// 1410.6 + 30 ends at 1440.6, which is 0.6 too far. At the top, 876.5 + 24 = 900.5 passes and
// 900.6 fails. A button reaching down to 875.5 passes against the band's 876, and one reaching
// 875.4 fails.
TEST(StatusItemHoverRegion, RejectsUnusableAnchorsWithTheFirstMatchingReason) {
    const double nan = std::nan("");
    const std::vector<RejectionCase> cases{
        {"accepted", QRectF(100, 876, 30, 24), kScreen, kBar, std::nullopt},
        {"no screen", QRectF(100, 876, 30, 24), std::nullopt, kBar, anchorRejection::missingScreen},
        {"NaN x", QRectF(nan, 876, 30, 24), kScreen, kBar, anchorRejection::invalidGeometry},
        {"zero width", QRectF(100, 876, 0, 24), kScreen, kBar, anchorRejection::invalidGeometry},
        {"zero bar", QRectF(100, 876, 30, 24), kScreen, 0, anchorRejection::invalidGeometry},
        {"infinite bar", QRectF(100, 876, 30, 24), kScreen, INFINITY, anchorRejection::invalidGeometry},
        {"half left", QRectF(-0.5, 876, 30, 24), kScreen, kBar, std::nullopt},
        {"too far left", QRectF(-0.6, 876, 30, 24), kScreen, kBar, anchorRejection::outsideDisplay},
        {"too far right", QRectF(1410.6, 876, 30, 24), kScreen, kBar, anchorRejection::outsideDisplay},
        {"half above", QRectF(100, 876.5, 30, 24), kScreen, kBar, std::nullopt},
        {"too far above", QRectF(100, 876.6, 30, 24), kScreen, kBar, anchorRejection::outsideMenuBar},
        {"below the band", QRectF(100, 500, 30, 24), kScreen, kBar, anchorRejection::outsideMenuBar},
        {"taller than the band", QRectF(100, 875.4, 30, 24.6), kScreen, kBar, anchorRejection::outsideMenuBar},
        {"half taller", QRectF(100, 875.5, 30, 24.5), kScreen, kBar, std::nullopt},
    };
    for (const RejectionCase& c : cases) {
        // The row's name is printed on failure, since the values alone would not tell which row
        // broke.
        EXPECT_EQ(StatusItemHoverRegion::rejectionReason(c.button, c.screen, c.menuBarHeight), c.reason) << c.name;
    }
}

TEST(StatusItemHoverRegion, PointerBandReachesUpToTheScreensTopEdge) {
    const QRectF button(100, 876, 30, 24);
    // The left and lower edges belong to the button.
    EXPECT_TRUE(StatusItemHoverRegion::containsPointer(QPointF(100, 876), button, kScreen, kBar));
    // The top edge, y 900, counts because the band is closed there: a pointer pushed against the
    // top of the screen rests on it. The last check shows the same point failing when no screen is
    // given.
    EXPECT_TRUE(StatusItemHoverRegion::containsPointer(QPointF(115, 900), button, kScreen, kBar));
    // The right edge, 100 + 30 = 130, is left out, so a neighbour starting at 130 does not share
    // that point.
    EXPECT_FALSE(StatusItemHoverRegion::containsPointer(QPointF(130, 900), button, kScreen, kBar));
    EXPECT_FALSE(StatusItemHoverRegion::containsPointer(QPointF(130, 880), button, kScreen, kBar));
    // Just 0.1 below the button is already outside: the half unit that rejectionReason allows does
    // not apply to the pointer.
    EXPECT_FALSE(StatusItemHoverRegion::containsPointer(QPointF(115, 875.9), button, kScreen, kBar));
    // A button lower than the band does not own the strip above it.
    const QRectF low(100, 860, 30, 10);
    // This button spans y 860 to 870, so 865 hits it, while 895 lies in the band but above the
    // button.
    EXPECT_TRUE(StatusItemHoverRegion::containsPointer(QPointF(115, 865), low, kScreen, kBar));
    EXPECT_FALSE(StatusItemHoverRegion::containsPointer(QPointF(115, 895), low, kScreen, kBar));
    // Without a screen only the button itself counts.
    EXPECT_FALSE(StatusItemHoverRegion::containsPointer(QPointF(115, 900), button, std::nullopt, kBar));
}

// A menu bar with to-do and motto slots beside the app's own item, on a fake bar with one screen.
// Tests move a button's frame or swap its window, then ask the slot or the menu bar again.
class MenuBarAnchorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slots are configured first, so that the bar has items to place. Both callbacks are
        // empty because no test here depends on a click.
        menuBar.configure(
            {SettingsModule::todo, SettingsModule::motto}, [](SettingsModule) {}, [] {});
        testing::placeItems(bar);
    }
    FakeStatusButton* button(SettingsModule module) {
        // The cast holds because every item comes from the FakeStatusBar below. The module must be
        // one of the two configured in SetUp, as the slot pointer is used unchecked.
        return static_cast<FakeStatusItem*>(menuBar.slot(module)->statusItem())->fakeButton();
    }
    MenuBarSlot& slot(SettingsModule module) { return *menuBar.slot(module); }

    FakeStatusBar bar;
    FakeTime time;
    DiagnosticsRecorder recorder;
    // Declared last, so it is built after and destroyed before the bar, the time and the recorder
    // it is given. The one FakeTime fills both time arguments.
    NativeMenuBar menuBar{bar, QStringLiteral("Quillon"), time, time, recorder.sink()};
};

TEST_F(MenuBarAnchorTest, ScreenFrameNeedsAVisibleItemInAVisibleNonEmptyWindow) {
    button(SettingsModule::todo)->setFrame(QRectF(1000, 0, 40, 24));
    // Flipped to y-up: 900 - 0 - 24 = 876.
    EXPECT_EQ(slot(SettingsModule::todo).screenFrame(), QRectF(1000, 876, 40, 24));
    EXPECT_EQ(slot(SettingsModule::todo).menuBarAnchorRejection(), std::nullopt);

    // An empty frame counts as no button at all, so the slot reports unavailableButton, where
    // rejectionReason called with a zero width gives invalidGeometry.
    button(SettingsModule::todo)->setFrame(QRectF(1000, 0, 0, 24));
    EXPECT_EQ(slot(SettingsModule::todo).screenFrame(), std::nullopt);
    EXPECT_EQ(slot(SettingsModule::todo).menuBarAnchorRejection(), anchorRejection::unavailableButton);

    button(SettingsModule::todo)->setFrame(QRectF(1000, 0, 40, 24));
    // A copy: the change has no effect until setWindow hands it back.
    StatusItemWindow hidden = *button(SettingsModule::todo)->window();
    hidden.visible = false;
    button(SettingsModule::todo)->setWindow(hidden);
    EXPECT_EQ(slot(SettingsModule::todo).menuBarAnchorRejection(), anchorRejection::unavailableButton);

    button(SettingsModule::todo)->setWindow(std::nullopt);
    EXPECT_EQ(slot(SettingsModule::todo).screenFrame(), std::nullopt);

    button(SettingsModule::motto)->setFrame(QRectF(900, 0, 40, 24));
    // Here the item itself is hidden while its window keeps a good frame; either one is enough to
    // refuse the anchor.
    slot(SettingsModule::motto).statusItem()->setVisible(false);
    EXPECT_EQ(slot(SettingsModule::motto).menuBarAnchorRejection(), anchorRejection::unavailableButton);
}

TEST_F(MenuBarAnchorTest, MenuBarHeightTakesTheLargestOfThicknessBandAndInset) {
    // The default visible frame starts 24 below the top, which equals the bar's own thickness.
    EXPECT_DOUBLE_EQ(slot(SettingsModule::todo).menuBarHeight(), 24);
    StatusItemWindow window = *button(SettingsModule::todo)->window();
    // The strip above the available area is now 30 high and beats the thickness of 24; the inset
    // of 37 set next beats both.
    window.screen->visibleFrame = QRectF(0, 30, 1440, 870);
    button(SettingsModule::todo)->setWindow(window);
    EXPECT_DOUBLE_EQ(slot(SettingsModule::todo).menuBarHeight(), 30);
    window.screen->topSafeAreaInset = 37;
    button(SettingsModule::todo)->setWindow(window);
    EXPECT_DOUBLE_EQ(slot(SettingsModule::todo).menuBarHeight(), 37);
    window.screen.reset();
    button(SettingsModule::todo)->setWindow(window);
    // Band and inset both come from the screen, so without one only the thickness of 24 is left. A
    // height is still given, though the anchor is refused.
    EXPECT_DOUBLE_EQ(slot(SettingsModule::todo).menuBarHeight(), 24);
    EXPECT_EQ(slot(SettingsModule::todo).menuBarAnchorRejection(), anchorRejection::missingScreen);
}

TEST_F(MenuBarAnchorTest, DiagnosticFieldsDescribeTheAnchorInYUpCoordinates) {
    button(SettingsModule::todo)->setFrame(QRectF(1000, 0, 40.5, 24));
    const LogFields fields = slot(SettingsModule::todo).anchorDiagnosticFields(QPointF(1010, 890));
    // The whole map is compared, so an extra field fails too. The pointer is inside because 1010
    // lies between 1000 and 1040.5 and 890 between 876 and 900. The visible frame, y-down 24 to
    // 900, becomes 0 to 876. The bar height keeps one decimal, while whole numbers in the
    // rectangles have none.
    EXPECT_EQ(fields, (LogFields{{"pointer", "{1010, 890}"},
                                 {"menu_bar_height", "24.0"},
                                 {"button_frame", "{{1000, 876}, {40.5, 24}}"},
                                 {"pointer_inside_button", "true"},
                                 {"anchor_window_frame", "{{1000, 876}, {40.5, 24}}"},
                                 {"anchor_window_number", "1"},
                                 {"anchor_window_on_active_space", "true"},
                                 {"screen_frame", "{{0, 0}, {1440, 900}}"},
                                 {"screen_visible_frame", "{{0, 0}, {1440, 876}}"}}));

    // Without a window only the pointer and the bar's height remain.
    button(SettingsModule::todo)->setWindow(std::nullopt);
    EXPECT_EQ(slot(SettingsModule::todo).anchorDiagnosticFields(QPointF(0, 0)),
              (LogFields{{"pointer", "{0, 0}"}, {"menu_bar_height", "24.0"}}));
}

TEST_F(MenuBarAnchorTest, FindsTheModuleUnderAPointOnlyAfterThePointerEnteredIt) {
    const QRectF motto = slot(SettingsModule::motto).screenFrame().value();
    // Two units in from the item's left edge and on the screen's top edge, so inside the pointer
    // band.
    const QPointF topEdge(motto.x() + 2, 900);
    // With true, an item counts only once its button has received an enter; with false, geometry
    // alone decides.
    EXPECT_EQ(menuBar.module(topEdge, true), std::nullopt);
    EXPECT_EQ(menuBar.module(topEdge, false), SettingsModule::motto);

    button(SettingsModule::motto)->enter();
    EXPECT_EQ(menuBar.module(topEdge, true), SettingsModule::motto);
    // Having been entered is not enough: the point must still be inside, and the right edge is
    // not.
    EXPECT_EQ(menuBar.module(QPointF(motto.x() + motto.width(), 890), true), std::nullopt);
    // The app's own item is never a module.
    const QRectF app = menuBar.app()->screenFrame().value();
    EXPECT_EQ(menuBar.module(app.center(), false), std::nullopt);
}

TEST_F(MenuBarAnchorTest, RejectedAnchorsAreRecordedAtMostOnceEveryThirtySeconds) {
    button(SettingsModule::todo)->setFrame(QRectF(-10, 0, 40, 24));  // reaches past the left edge
    // The item spans x -10 to 30, so this point is over it; the lookup finds nothing because the
    // anchor is refused, not because the pointer misses.
    const QPointF point(5, 890);
    EXPECT_EQ(menuBar.module(point, false), std::nullopt);
    EXPECT_EQ(menuBar.module(point, false), std::nullopt);
    // Two lookups at the same moment leave one entry.
    ASSERT_EQ(recorder.count(QStringLiteral("menubar.anchor_rejected")), 1);
    const testing::RecordedEvent& rejected = recorder.events.back();
    EXPECT_EQ(rejected.module, "todo");
    EXPECT_EQ(rejected.fields.at(QStringLiteral("reason")), "outside_display");
    EXPECT_EQ(rejected.fields.at(QStringLiteral("pointer")), "{5, 890}");

    time.advance(29.5);
    menuBar.module(point, false);
    EXPECT_EQ(recorder.count(QStringLiteral("menubar.anchor_rejected")), 1);
    // 29.5 + 0.5 makes exactly 30 seconds since the first entry, and that is already enough for
    // the next. The suppressed lookup at 29.5 did not restart the wait.
    time.advance(0.5);
    menuBar.module(point, false);
    EXPECT_EQ(recorder.count(QStringLiteral("menubar.anchor_rejected")), 2);
}

// The tray: no item windows. The anchor is the tray's report on the screen holding it,
// else the available area's top-right corner; only a screen that cannot hold a panel
// is refused.
struct TrayAnchorCase {
    const char* name;
    std::optional<StatusItemPlace> report;  // y-down
    QList<ScreenInfo> screens;
    // Empty when no anchor is expected at all. This is separate from the rejection, because an
    // unusable screen still yields an anchor that is then refused.
    std::optional<StatusItemAnchor::Source> source;
    QRectF rect;  // y-down
    std::optional<QString> rejection;
};

TEST(TrayItemAnchor, FollowsTheTraysReportOnAScreenElseTheCornerAndRefusesOnlyUnusableScreens) {
    const double nan = std::nan("");
    ScreenInfo main;
    main.frame = QRectF(0, 0, 1440, 900);
    main.visibleFrame = QRectF(0, 30, 1440, 870);  // a desktop panel at the top
    ScreenInfo right = main;
    // Spans x 1440 to 2720 and y 0 to 800 with no panel, so the activation at (2000, 790) lies on
    // it and not on the main screen.
    right.frame = right.visibleFrame = QRectF(1440, 0, 1280, 800);
    ScreenInfo broken = main;
    broken.visibleFrame = QRectF(0, 30, nan, 870);
    const StatusItemPlace clicked{QRectF(2000, 790, 0, 0), StatusItemPlace::Source::activation};
    const StatusItemPlace icon{QRectF(600, 4, 22, 22), StatusItemPlace::Source::iconGeometry};
    // 24 wide and of no height, at the top right of the main screen's available area: x 1416 to
    // 1440, y 30.
    const QRectF corner(1440 - 24, 30, 24, 0);
    using Source = StatusItemAnchor::Source;
    // The same activation gives three results: its own place while the right screen is listed, the
    // main screen's corner when it is not, since 2000 is past 1440, and missingScreen when the
    // list is empty.
    const std::vector<TrayAnchorCase> cases{
        {"nothing reported", std::nullopt, {main, right}, Source::screenCorner, corner, std::nullopt},
        {"an activation on the second screen", clicked, {main, right}, Source::activation, clicked.rect, std::nullopt},
        {"an icon's geometry", icon, {main, right}, Source::iconGeometry, icon.rect, std::nullopt},
        {"a report on no screen", clicked, {main}, Source::screenCorner, corner, std::nullopt},
        {"a report that is not a number",
         StatusItemPlace{QRectF(nan, 4, 0, 0), StatusItemPlace::Source::activation}, {main}, Source::screenCorner, corner,
         std::nullopt},
        {"no screen", clicked, {}, std::nullopt, {}, anchorRejection::missingScreen},
        {"a screen that is not a number", std::nullopt, {broken}, Source::screenCorner, {}, anchorRejection::invalidGeometry},
    };
    for (const TrayAnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStatusBar bar;
        bar.setReportsGeometry(false);
        bar.setScreens(c.screens);
        FakeTime time;
        DiagnosticsRecorder recorder;
        NativeMenuBar menuBar{bar, QStringLiteral("Quillon"), time, time, recorder.sink()};
        menuBar.configure({SettingsModule::todo}, [](SettingsModule) {}, [] {});
        MenuBarSlot& slot = *menuBar.slot(SettingsModule::todo);
        static_cast<FakeStatusItem*>(slot.statusItem())->fakeButton()->setReportedPlace(c.report);

        const std::optional<StatusItemAnchor> anchor = slot.anchor();
        // A mismatch ends the whole test, not just this row.
        ASSERT_EQ(anchor.has_value(), c.source.has_value());
        if (anchor) {
            EXPECT_EQ(anchor->source, *c.source);
            // A corner worked out from a NaN width equals nothing, not even itself, so the
            // rectangle is compared only for accepted anchors.
            if (!c.rejection) {
                EXPECT_EQ(anchor->rect, c.rect);
            }
        }
        EXPECT_EQ(slot.menuBarAnchorRejection(), c.rejection);
        EXPECT_EQ(slot.screenFrame(), std::nullopt);  // still no button frame: hover and order stay off

        // Hiding the item outranks every other outcome, so each row ends with the same reason, the
        // one without a screen included.
        slot.statusItem()->setVisible(false);
        EXPECT_EQ(slot.menuBarAnchorRejection(), anchorRejection::unavailableButton);
    }
}

TEST(TrayItemAnchor, DiagnosticFieldsNameTheAnchorAndItsScreen) {
    FakeStatusBar bar;  // one 1440 × 900 screen, visible frame from y 24
    bar.setReportsGeometry(false);
    FakeTime time;
    DiagnosticsRecorder recorder;
    NativeMenuBar menuBar{bar, QStringLiteral("Quillon"), time, time, recorder.sink()};
    menuBar.configure({SettingsModule::todo}, [](SettingsModule) {}, [] {});
    MenuBarSlot& slot = *menuBar.slot(SettingsModule::todo);
    // Only a place is reported; the button still has no window.
    static_cast<FakeStatusItem*>(slot.statusItem())
        ->fakeButton()
        ->setReportedPlace(StatusItemPlace{QRectF(500, 10, 0, 0), StatusItemPlace::Source::activation});
    const LogFields fields = slot.anchorDiagnosticFields(QPointF(1, 2));
    EXPECT_EQ(fields.at(QStringLiteral("anchor_source")), QStringLiteral("activation"));
    // The reported y-down point turns into 900 - 10 - 0 = 890, and its empty size is kept.
    EXPECT_EQ(fields.at(QStringLiteral("anchor_frame")), QStringLiteral("{{500, 890}, {0, 0}}"));
    EXPECT_EQ(fields.at(QStringLiteral("screen_visible_frame")), QStringLiteral("{{0, 0}, {1440, 876}}"));
    // The button's frame comes from an item window, so it is left out here although an anchor
    // frame is present.
    EXPECT_FALSE(fields.count(QStringLiteral("button_frame")));
}

}  // namespace
}  // namespace quillon
