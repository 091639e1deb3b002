// The reminder editor as the user sees it: its pages, texts and sizes, the month grid's
// marks, the error line and the footer, saving through a real to-do store, Escape and
// Return.
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "ReminderEditorFixture.h"
#include "reminders/editor/ReminderEditorButtons.h"
#include "reminders/editor/ReminderTimePicker.h"
#include "reminders/editor/TodoReminderCalendarPage.h"
#include "reminders/editor/TodoReminderDayCell.h"
#include "reminders/editor/TodoReminderDurationSlider.h"
#include "reminders/editor/TodoReminderPopover.h"
#include "reminders/editor/TodoReminderQuickPage.h"
#include "ui-kit/panel/PanelBackTitle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Opens one editor at a time over the base fixture's store and clock, which starts at 09:00:30 on
// 15 December 2026. Call open() before calendar() or cell(), since both go through the editor.
class PopoverTest : public ReminderEditorTest {
protected:
    std::unique_ptr<TodoReminderPopover> editor;
    // Counts the close requests. The callback does not hide or destroy the popover, so a test can
    // go on driving it after one.
    int dismissals = 0;

    void TearDown() override {
        editor.reset();
        // The language setting is shared by the whole process; left in English, it would change
        // the labels later tests compare.
        StyleSettings::shared().setEnglish(false);
    }

    TodoReminderPopover& open(const QUuid& id) {
        editor = std::make_unique<TodoReminderPopover>(*store, time, item(id), [this] { ++dismissals; }, nullptr,
                                                       shanghai());
        editor->show();
        return *editor;
    }

    TodoReminderCalendarPage& calendar() { return *editor->calendarPage(); }

    // A number can stand in the grid twice: December 2026 shows both 30 November and 30 December.
    // The first pass takes the undimmed cell of the shown month, the second falls back to a dimmed
    // neighbour, and nullptr means the grid lacks the number.
    TodoReminderDayCell* cell(int day) {
        for (TodoReminderDayCell* c : calendar().dayCells()) {
            if (c->look().dayNumber == day && !c->look().dimmed) return c;
        }
        for (TodoReminderDayCell* c : calendar().dayCells()) {
            if (c->look().dayNumber == day) return c;
        }
        return nullptr;
    }
};

TEST_F(PopoverTest, ANewReminderOpensOnTheQuickPage) {
    TodoReminderPopover& popover = open(add(QStringLiteral("New")));
    TodoReminderQuickPage* quick = popover.quickPage();
    ASSERT_TRUE(quick->isVisible());
    EXPECT_FALSE(popover.calendarPage()->isVisible());
    EXPECT_EQ(quick->titleLabel()->text(), QStringLiteral("添加提醒"));
    EXPECT_EQ(quick->durationLabel()->text(), QStringLiteral("10 分钟后"));
    EXPECT_EQ(quick->durationLabel()->objectName(), QStringLiteral("reminder-duration"));
    // Ten minutes from 09:00:30 is 09:10:30, and the preview drops the seconds.
    EXPECT_EQ(quick->previewLabel()->text(), QStringLiteral("今天 09:10 提醒"));
    EXPECT_EQ(popover.saveButton()->text(), QStringLiteral("添加提醒"));
    EXPECT_FALSE(popover.removeButton()->isVisible());
    EXPECT_FALSE(popover.errorLabel()->isVisible());
    // The quick page takes 246 and the footer 52; the calendar tests add the same 52 to their page
    // height.
    EXPECT_EQ(popover.size(), QSize(312, 246 + 52));
    EXPECT_EQ(quick->slider()->width(), 272);
    EXPECT_EQ(quick->scaleLabels()->width(), 272);
}

TEST_F(PopoverTest, TheSliderDrivesTheDurationAndThePreviewFollowsTheClock) {
    TodoReminderPopover& popover = open(add(QStringLiteral("Slide")));
    TodoReminderQuickPage* quick = popover.quickPage();
    quick->slider()->setFocus();
    QTest::keyClick(quick->slider(), Qt::Key_Right);
    EXPECT_EQ(quick->durationLabel()->text(), QStringLiteral("11 分钟后"));
    // Slider values are positions, not minutes: 2500 gives 210 minutes, and 09:00:30 plus 210
    // minutes is 12:30:30, shown as 12:30.
    quick->slider()->setValue(2500);
    EXPECT_EQ(quick->durationLabel()->text(), QStringLiteral("3 小时 30 分钟后"));
    EXPECT_EQ(quick->previewLabel()->text(), QStringLiteral("今天 12:30 提醒"));
    // Only the clock moves here. The duration stays at 210 minutes, so 09:01:00 brings the preview
    // to 12:31.
    advanceTo(at(2026, 12, 15, 9, 1, 0));
    EXPECT_EQ(quick->previewLabel()->text(), QStringLiteral("今天 12:31 提醒"));
}

TEST_F(PopoverTest, SavingOnTheQuickPageStoresTheMinuteAndCloses) {
    const QUuid id = add(QStringLiteral("Save"));
    TodoReminderPopover& popover = open(id);
    QTest::mouseClick(popover.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    ASSERT_TRUE(storedReminder(id));
    EXPECT_EQ(storedReminder(id)->date, at(2026, 12, 15, 9, 10));  // 09:00:30 + 10 min, floored
}

TEST_F(PopoverTest, ADueReminderOffersSnoozeAndRemoval) {
    // 09:00 is thirty seconds before the clock, so the reminder is already due; a future one opens
    // on the calendar instead.
    const QUuid id = add(QStringLiteral("Due"), at(2026, 12, 15, 9, 0));
    TodoReminderPopover& popover = open(id);
    EXPECT_EQ(popover.quickPage()->titleLabel()->text(), QStringLiteral("稍后提醒"));
    EXPECT_EQ(popover.saveButton()->text(), QStringLiteral("延后提醒"));
    ASSERT_TRUE(popover.removeButton()->isVisible());
    EXPECT_EQ(popover.removeButton()->text(), QStringLiteral("移除提醒"));
    EXPECT_EQ(popover.removeButton()->color(), SystemColors::of(PanelEnvironment::of(&popover).scheme).red);

    // One click both clears the reminder in the store and asks to close, with no confirmation
    // between.
    QTest::mouseClick(popover.removeButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(storedReminder(id));
}

TEST_F(PopoverTest, AReminderAheadOpensOnTheCalendarAtItsDate) {
    const QUuid id = add(QStringLiteral("Ahead"), at(2026, 12, 18, 14, 30));
    TodoReminderPopover& popover = open(id);
    ASSERT_TRUE(calendar().isVisible());
    EXPECT_EQ(popover.saveButton()->text(), QStringLiteral("保存"));
    EXPECT_EQ(calendar().monthTitle()->text(), QStringLiteral("2026年12月"));
    EXPECT_EQ(calendar().timePicker()->time(), QTime(14, 30));
    ASSERT_NE(cell(18), nullptr);
    EXPECT_TRUE(cell(18)->look().selected);
    EXPECT_EQ(cell(18)->numberColor(), QColor(Qt::white));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cell(18));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("2026年12月18日"));
    EXPECT_TRUE(accessible->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(cell(19))->state().selected);
    // December 2026 has five weeks: 190 + 5 × 32.
    EXPECT_EQ(popover.height(), 190 + 5 * 32 + 52);

    // Day and time are chosen separately and joined on saving: 18 December 14:30 becomes 20
    // December 09:05. Return sent to the popover does the work of the save button.
    QTest::mouseClick(cell(20), Qt::LeftButton);
    calendar().timePicker()->setTime(QTime(9, 5));
    EXPECT_EQ(calendar().timePicker()->time(), QTime(9, 5));
    QTest::keyClick(&popover, Qt::Key_Return);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(storedReminder(id)->date, at(2026, 12, 20, 9, 5));
}

TEST_F(PopoverTest, TheGridMarksTodayAndRefusesPastAndNeighbouringDays) {
    TodoReminderPopover& popover = open(add(QStringLiteral("Grid")));
    // The custom date row carries the quick page's moment over, so the calendar starts with today
    // at 09:10 chosen.
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);
    ASSERT_TRUE(calendar().isVisible());
    const QColor tertiary = SystemColors::of(PanelEnvironment::of(&popover).scheme).tertiaryLabel;

    TodoReminderDayCell* past = cell(14);
    ASSERT_NE(past, nullptr);
    EXPECT_FALSE(past->isEnabled());
    EXPECT_EQ(past->numberColor(), tertiary);
    // Weeks start on Monday: 1 December 2026 is a Tuesday, so one day of November leads the grid.
    // That cell is disabled like a past day.
    TodoReminderDayCell* leading = calendar().dayCells().first();  // 30 November
    EXPECT_EQ(leading->look().dayNumber, 30);
    EXPECT_FALSE(leading->isEnabled());
    QTest::mouseClick(past, Qt::LeftButton);
    EXPECT_TRUE(cell(15)->look().selected) << "a disabled day ignores the click";

    // Today is selected (09:10 today), so its number is white; choosing another day shows today in blue.
    EXPECT_EQ(cell(15)->numberColor(), QColor(Qt::white));
    QTest::mouseClick(cell(16), Qt::LeftButton);
    EXPECT_EQ(cell(15)->numberColor(), PanelEnvironment::of(&popover).colors().blue);
    EXPECT_TRUE(cell(16)->look().selected);
}

TEST_F(PopoverTest, ThePreviousMonthButtonStopsAtTheCurrentMonth) {
    TodoReminderPopover& popover = open(add(QStringLiteral("Months")));
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);
    // The clock is in December 2026, and an earlier month would hold nothing but past days.
    EXPECT_FALSE(calendar().previousMonthButton()->isEnabled());
    EXPECT_EQ(calendar().previousMonthButton()->accessibleName(), QStringLiteral("上个月"));
    QTest::mouseClick(calendar().nextMonthButton(), Qt::LeftButton);
    EXPECT_EQ(calendar().monthTitle()->text(), QStringLiteral("2027年1月"));
    EXPECT_TRUE(calendar().previousMonthButton()->isEnabled());
    QTest::mouseClick(calendar().previousMonthButton(), Qt::LeftButton);
    EXPECT_EQ(calendar().monthTitle()->text(), QStringLiteral("2026年12月"));
    EXPECT_FALSE(calendar().previousMonthButton()->isEnabled());
}

TEST_F(PopoverTest, TheCalendarPageGrowsWithTheWeeksOfTheMonth) {
    // The clock must move before the editor opens, because the calendar starts from the current
    // date. 1 March 2026 is a Sunday, so six days of February lead the grid, and 6 + 31 = 37 cells
    // need a sixth week.
    advanceTo(at(2026, 3, 1, 8, 0));
    TodoReminderPopover& popover = open(add(QStringLiteral("March")));
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);
    const int march = popover.height();  // March 2026: six weeks
    EXPECT_EQ(march, 190 + 6 * 32 + 52);
    // Eleven steps from March 2026 reach February 2027, which starts on a Monday and has 28 days,
    // so it fills exactly four weeks.
    for (int i = 0; i < 11; ++i) QTest::mouseClick(calendar().nextMonthButton(), Qt::LeftButton);
    EXPECT_EQ(calendar().monthTitle()->text(), QStringLiteral("2027年2月"));
    // Two rows fewer than March, at 32 each.
    EXPECT_EQ(march - popover.height(), 64);
}

TEST_F(PopoverTest, WhenTheChosenMinuteComesSaveIsRefusedUntilALaterTime) {
    const QUuid id = add(QStringLiteral("Now"));
    TodoReminderPopover& popover = open(id);
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);  // today 09:10
    EXPECT_TRUE(popover.saveButton()->isEnabled());
    EXPECT_FALSE(calendar().timeOutline()->isVisible());
    // Taken before the error line appears, to show that the line adds height and gives it back.
    const int height = popover.height();

    // The clock now equals the chosen minute, so a time has to be strictly later to be accepted.
    // No input is made: the clock's tick alone has to check the choice again.
    advanceTo(at(2026, 12, 15, 9, 10));
    EXPECT_FALSE(popover.saveButton()->isEnabled());
    EXPECT_TRUE(calendar().timeOutline()->isVisible());
    ASSERT_TRUE(popover.errorLabel()->isVisible());
    EXPECT_EQ(popover.errorLabel()->text(), QStringLiteral("请选择晚于当前的时间"));
    EXPECT_GT(popover.height(), height);
    // Return has to obey the same rule as the button, or the keyboard would save a time the
    // disabled button refuses.
    QTest::keyClick(&popover, Qt::Key_Return);
    EXPECT_EQ(dismissals, 0);
    EXPECT_FALSE(storedReminder(id));

    calendar().timePicker()->setTime(QTime(9, 30));
    EXPECT_TRUE(popover.saveButton()->isEnabled());
    EXPECT_FALSE(popover.errorLabel()->isVisible());
    EXPECT_FALSE(calendar().timeOutline()->isVisible());
    EXPECT_EQ(popover.height(), height);
}

TEST_F(PopoverTest, BackToTheQuickPageAndInAgainKeepsTheChosenDay) {
    TodoReminderPopover& popover = open(add(QStringLiteral("Back")));
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);
    QTest::mouseClick(calendar().nextMonthButton(), Qt::LeftButton);
    QTest::mouseClick(cell(5), Qt::LeftButton);  // 5 January 2027
    // Leaving the calendar must not discard the choice: on return it shows the chosen day's month,
    // January 2027, rather than the clock's.
    QTest::mouseClick(calendar().backButton(), Qt::LeftButton);
    ASSERT_TRUE(popover.quickPage()->isVisible());
    EXPECT_EQ(popover.height(), 246 + 52);
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);
    EXPECT_EQ(calendar().monthTitle()->text(), QStringLiteral("2027年1月"));
    EXPECT_TRUE(cell(5)->look().selected);
    EXPECT_EQ(calendar().timePicker()->time(), QTime(9, 10));
}

TEST_F(PopoverTest, AChangeMadeElsewhereIsReportedAndTheEditorStaysOpen) {
    const QUuid id = add(QStringLiteral("Raced"));
    TodoReminderPopover& popover = open(id);
    // The editor opened on a to-do without a reminder; setting one behind its back makes what it
    // knows stale, so saving has to fail.
    ASSERT_TRUE(store->setReminder(id, at(2026, 12, 16, 8, 0), time.now()));
    QTest::mouseClick(popover.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 0);
    ASSERT_TRUE(popover.errorLabel()->isVisible());
    EXPECT_EQ(popover.errorLabel()->text(), QStringLiteral("待办或提醒已更改，请关闭后重试"));
    // The other change wins; the editor's own 15 December 09:10 must not overwrite it.
    EXPECT_EQ(storedReminder(id)->date, at(2026, 12, 16, 8, 0));
}

TEST_F(PopoverTest, EscapeAndCancelClose) {
    TodoReminderPopover& popover = open(add(QStringLiteral("Close")));
    QTest::keyClick(&popover, Qt::Key_Escape);
    EXPECT_EQ(dismissals, 1);
    // The popover is still open after the first Escape, so the key can be tried on the calendar
    // page too.
    QTest::mouseClick(popover.quickPage()->customDateRow(), Qt::LeftButton);
    QTest::keyClick(&popover, Qt::Key_Escape);
    EXPECT_EQ(dismissals, 2);
    QTest::mouseClick(popover.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 3);
}

TEST_F(PopoverTest, TheLabelsThatHaveAnEnglishFormFollowTheLanguage) {
    StyleSettings::shared().setEnglish(true);
    // A due reminder is used because the remove button is shown for it, and the language is set
    // before the labels are built.
    TodoReminderPopover& popover = open(add(QStringLiteral("English"), at(2026, 12, 15, 9, 0)));
    EXPECT_EQ(popover.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(popover.removeButton()->text(), QStringLiteral("Remove Reminder"));
    EXPECT_EQ(popover.quickPage()->titleLabel()->text(), QStringLiteral("稍后提醒"));  // Chinese in both languages
    EXPECT_EQ(popover.saveButton()->text(), QStringLiteral("延后提醒"));
}

// The distinct advance widths of the ten digits in `font`: one when digits are tabular.
std::set<double> digitAdvances(const QFont& font) {
    // Fractional metrics keep apart digits whose widths differ by less than a pixel, which
    // whole-pixel metrics could merge.
    const QFontMetricsF metrics(font);
    std::set<double> advances;
    for (char digit = '0'; digit <= '9'; ++digit) advances.insert(metrics.horizontalAdvance(QLatin1Char(digit)));
    return advances;
}

TEST_F(PopoverTest, TheDurationDayNumbersAndTimeKeepEveryDigitOneWidth) {
    // An interface font whose digits are proportional (installed with the CJK fonts).
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Noto Serif CJK SC")));
    // A guard restores the font even when an ASSERT returns early, so later tests keep the usual
    // one.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    // The checks below prove something only if the interface font's digits differ in width; with a
    // tabular font they would pass without the special handling.
    ASSERT_GT(digitAdvances(fontOfPixelSize(22)).size(), 1u) << "the interface font's digits should be proportional";

    const QUuid id = add(QStringLiteral("Digits"), at(2026, 12, 18, 14, 30));
    TodoReminderPopover& popover = open(id);
    const QFont duration = popover.quickPage()->durationLabel()->font();
    EXPECT_EQ(digitAdvances(duration).size(), 1u) << duration.family().toStdString();
    // QFontInfo reports the font actually matched, whose size may differ slightly from the one
    // asked for, hence the tolerance.
    EXPECT_NEAR(QFontInfo(duration).pixelSize(), 22, 0.6);
    ASSERT_TRUE(cell(18)->look().selected);
    // 18 is the selected day and 19 a plain one, so both weights, medium and normal, are measured.
    for (TodoReminderDayCell* day : {cell(18), cell(19)}) {
        const QFont number = day->numberFont();
        EXPECT_EQ(digitAdvances(number).size(), 1u) << number.family().toStdString();
        EXPECT_NEAR(QFontInfo(number).pixelSize(), 13, 0.6);
    }
    EXPECT_EQ(cell(18)->numberFont().weight(), QFont::Medium);
    EXPECT_EQ(cell(19)->numberFont().weight(), QFont::Normal);
    const QFont time = calendar().timePicker()->font();
    EXPECT_EQ(digitAdvances(time).size(), 1u) << time.family().toStdString();
    EXPECT_NEAR(QFontInfo(time).pixelSize(), 13, 0.6);
}

}  // namespace
