/*
 * Shows the model's month and time of day and turns clicks into calls on the model. Each handler
 * changes the model first and then calls the owner's callback; the page does not redraw itself
 * there but waits for refresh(), which reads everything back from the model. The number of days
 * decides the layout: the grid's rows set where the hairline, the time row and the page's bottom
 * lie. Day cells are kept and reused from month to month.
 */
#include "reminders/editor/TodoReminderCalendarPage.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "reminders/editor/ReminderEditorButtons.h"
#include "reminders/editor/ReminderTimePicker.h"
#include "reminders/editor/TodoReminderDayCell.h"
#include "reminders/editor/TodoReminderEditorLayout.h"
#include "reminders/editor/TodoReminderEditorModel.h"
#include "reminders/editor/TodoReminderEditorText.h"
#include "ui-kit/panel/PanelBackTitle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

using namespace TodoReminderEditorLayout;

constexpr double kHeaderTop = 12;
// Each top is the previous one plus that row's height and the gap below it, so a change to one
// moves all that follow.
constexpr double kMonthTop = kHeaderTop + 32 + 16;     // 60
constexpr double kWeekdayTop = kMonthTop + 32 + 12;    // 104
constexpr double kGridTop = kWeekdayTop + 16 + 9.5;    // 129.5
constexpr double kHairlineGap = 10.5;
constexpr double kTimeRowHeight = 49.5;
constexpr double kPickerWidth = 94;
constexpr double kPickerHeight = 28;

const QStringList& weekdays() {
    static const QStringList names{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                   QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                   QStringLiteral("日")};
    return names;
}

// The column edges of the grid and the weekday header: seven equal shares of the page.
int columnEdge(int column) { return px(kInset + kPageWidth * column / 7.0); }

// The red outline over a passed time of day; clicks go through to the picker.
class TimeOutline final : public QWidget {
public:
    explicit TimeOutline(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("reminder-time-outline"));
        // The outline lies exactly over the picker and would otherwise take the clicks meant for
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor red = SystemColors::of(PanelEnvironment::of(this).scheme).red;
        red.setAlphaF(0.7f);
        painter.setPen(QPen(red, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards keeps the 1 pixel stroke from being cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

}  // namespace

TodoReminderCalendarPage::TodoReminderCalendarPage(TodoReminderEditorModel& model, std::function<void()> changed,
                                                   QWidget* parent)
    : QWidget(parent), model_(model), changed_(std::move(changed)) {
    const bool english = PanelEnvironment::of(this).english;
    back_ = new PanelBackTitle(QStringLiteral("指定日期和时间"), QStringLiteral("返回简单提醒"), this);
    back_->setObjectName(QStringLiteral("reminder-calendar-back"));
    back_->setGeometry(px(kInset + PanelBackTitle::leadingPadding), px(kHeaderTop), back_->sizeHint().width(), 32);
    connect(back_, &QAbstractButton::clicked, this, [this] {
        // The model must change before the callback runs, since the callback leads to a redraw
        // from the model; the other handlers keep this order too.
        model_.backToQuickPage();
        changed_();
    });

    monthTitle_ = new QLabel(this);
    monthTitle_->setObjectName(QStringLiteral("reminder-month-title"));
    monthTitle_->setFont(fontOfPixelSize(14, QFont::Medium));
    monthTitle_->setGeometry(px(kInset), px(kMonthTop), px(kPageWidth - 60), 32);

    previous_ = new ReminderSymbolButton(QStringLiteral("chevron.left"), 12, QStringLiteral("上个月"), this);
    previous_->setObjectName(QStringLiteral("reminder-previous-month"));
    previous_->setGeometry(px(kInset + kPageWidth - 60), px(kMonthTop), 30, 32);
    next_ = new ReminderSymbolButton(QStringLiteral("chevron.right"), 12, QStringLiteral("下个月"), this);
    next_->setObjectName(QStringLiteral("reminder-next-month"));
    next_->setGeometry(px(kInset + kPageWidth - 30), px(kMonthTop), 30, 32);
    connect(previous_, &QAbstractButton::clicked, this, [this] {
        model_.showMonth(-1);
        changed_();
    });
    connect(next_, &QAbstractButton::clicked, this, [this] {
        model_.showMonth(1);
        changed_();
    });

    timeLabel_ = new QLabel(TodoReminderEditorText::localized(QStringLiteral("时间"), english), this);
    timeLabel_->setFont(fontOfPixelSize(13));
    picker_ = new ReminderTimePicker(this);
    // Fires for the user's edits only, because the picker blocks its signal while refresh() writes
    // to it.
    connect(picker_, &ReminderTimePicker::timePicked, this, [this](int hour, int minute) {
        model_.setTimeOfDay(hour, minute);
        changed_();
    });
    outline_ = new TimeOutline(this);
    outline_->hide();
}

// cells_ may hold more cells than the month needs, so only the shown ones at its front are
// returned.
QList<TodoReminderDayCell*> TodoReminderCalendarPage::dayCells() const { return cells_.mid(0, shownCells_); }

// Rounds up to whole weeks, so 35 cells make 5 rows and an incomplete grid of 34 would still get
// 5. Before the first refresh() there are no cells and the height is that of a page without weeks.
double TodoReminderCalendarPage::pageHeight() const { return calendarPageHeight((shownCells_ + 6) / 7); }

// Grows the pool of cells when needed and never shrinks it, then places the first `count` cells in
// rows of seven and the time row below them. Going from 42 days to 35 hides the last seven cells
// for later use.
void TodoReminderCalendarPage::layoutGrid(int count) {
    while (cells_.size() < count) {
        auto* cell = new TodoReminderDayCell(this);
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            // The date is read at the click, not captured here, because a reused cell stands for
            // another day after each month change.
            model_.chooseDay(cell->date());
            changed_();
        });
        cells_.append(cell);
    }
    shownCells_ = count;
    for (int i = 0; i < cells_.size(); ++i) {
        TodoReminderDayCell* cell = cells_[i];
        cell->setVisible(i < count);
        if (i >= count) continue;
        const int row = i / 7;
        const int column = i % 7;
        const int top = px(kGridTop + kDayRowHeight * row);
        // The width is the distance between two rounded edges, so neighbouring columns meet
        // without gaps or overlaps even when a seventh of the page is not a whole number.
        cell->setGeometry(columnEdge(column), top, columnEdge(column + 1) - columnEdge(column), px(kDayRowHeight));
    }
    // The 0.5 is the hairline's thickness. Five rows of 32 give 129.5 + 160 + 10.5 + 0.5 = 300.5,
    // and the 49.5 of the time row ends at 350, the page height for five weeks.
    const double timeTop = kGridTop + kDayRowHeight * ((count + 6) / 7) + kHairlineGap + 0.5;
    timeLabel_->setGeometry(px(kInset), px(timeTop), 120, px(kTimeRowHeight));
    const QRect pickerFrame(px(kInset + kPageWidth - kPickerWidth), px(timeTop + (kTimeRowHeight - kPickerHeight) / 2),
                            px(kPickerWidth), px(kPickerHeight));
    picker_->setGeometry(pickerFrame);
    outline_->setGeometry(pickerFrame);
}

// Copies the model's state into the widgets. The clock's moment is passed in, so the previous
// button, the dimmed days, today's mark and the outline are all judged against the same instant.
void TodoReminderCalendarPage::refresh(Date now) {
    monthTitle_->setText(model_.monthTitle());
    previous_->setEnabled(model_.canShowPreviousMonth(now));
    const QList<Date> days = model_.days();
    // Must come before the loop below, which indexes cells_ and relies on this call to have
    // created enough of them.
    layoutGrid(int(days.size()));
    const QTimeZone& zone = model_.zone();
    for (int i = 0; i < days.size(); ++i) {
        const Date day = days[i];
        // A day is stored as a moment, so its number depends on the zone: midnight in a zone ahead
        // of UTC is still the day before in UTC.
        const QDate date = day.toDateTime().toTimeZone(zone).date();
        TodoReminderDayCell::Look look;
        look.dayNumber = date.day();
        look.selected = model_.isSelected(day);
        // A dimmed cell is also disabled by display(), so a day that cannot be chosen gives no
        // click.
        look.dimmed = !model_.isChoosable(day, now);
        look.today = model_.isToday(day, now);
        cells_[i]->display(day, look, QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day()));
    }
    picker_->display(model_.draft().customDate, zone);
    outline_->setVisible(model_.invalidTime(now));
    // Cells created by layoutGrid() are newer children and stack above the outline, so it is
    // brought to the front again.
    outline_->raise();
    // The hairline is painted by the page itself and moves with the number of weeks, so the page
    // needs its own repaint.
    update();
}

void TodoReminderCalendarPage::paintEvent(QPaintEvent*) {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    QPainter painter(this);
    painter.setFont(fontOfPixelSize(11));
    painter.setPen(environment.colors().secondary);
    for (int column = 0; column < 7; ++column) {
        // Uses the same column edges as the cells, which keeps each weekday name centred over its
        // days.
        const QRect cell(columnEdge(column), px(kWeekdayTop), columnEdge(column + 1) - columnEdge(column), 16);
        painter.drawText(cell, Qt::AlignCenter, weekdays()[column]);
    }
    // Must follow the same formula as the time row in layoutGrid(), which begins 0.5 below this
    // line.
    const double hairline = kGridTop + kDayRowHeight * ((shownCells_ + 6) / 7) + kHairlineGap;
    painter.fillRect(QRectF(kInset, hairline, kPageWidth, 0.5), environment.colors().line);
}

}  // namespace quillon
