/*
 * Shows one reminder's words and, once it is due, the buttons to remove or postpone it. Each
 * display() call stores the reminder with its moment; a visible line presents them at once, a
 * hidden one marks itself stale and does so in showEvent(). The due_ flag drives both the
 * visibility of the two extra buttons and the room left for the words, so it is set before any
 * layout.
 */
#include "todo-panel/card/TodoReminderLine.h"

#include <QEvent>
#include <cmath>

#include "platform/foundation/Uuid.h"
#include "todo-panel/card/TodoListText.h"
#include "todo-panel/card/TodoPlainButton.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Typography.h"

namespace quillon {

namespace {

constexpr int kReminderSpacing = 8;
constexpr int kDueSpacing = 16;

}  // namespace

TodoReminderLine::TodoReminderLine(const QUuid& itemID, MetadataText text, Actions actions, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      actions_(std::move(actions)),
      edit_(new TodoPlainButton(this)),
      remove_(new TodoPlainButton(this)),
      snooze_(new TodoPlainButton(this)) {
    setObjectName(QStringLiteral("reminder-metadata-") + uuidString(itemID));
    remove_->setObjectName(QStringLiteral("reminder-remove-inline-") + uuidString(itemID));
    // Digits keep one width as the words change with the clock.
    const QFont font = MenuBarTypography::font(12);
    for (TodoPlainButton* button : {edit_, remove_, snooze_}) button->setFont(font);
    connect(edit_, &QAbstractButton::clicked, this, [this] {
        if (actions_.edit) actions_.edit();
    });
    // Postponing goes through the same edit action as the words do.
    connect(snooze_, &QAbstractButton::clicked, this, [this] {
        if (actions_.edit) actions_.edit();
    });
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        if (actions_.remove) actions_.remove();
    });
    remove_->hide();
    snooze_->hide();
    refreshTexts();
}

// A reminder at Unix second 125 floors to 120, so it is due from 120 on, not only from 125.
bool TodoReminderLine::isDue(const TodoReminder& reminder, Date now) {
    const double floored = std::floor(reminder.date.toUnix() / 60) * 60;
    return Date::fromUnix(floored) <= now;
}

void TodoReminderLine::display(const TodoReminder& reminder, Date now) {
    displayed_ = std::pair(reminder, now);
    // Updated even while hidden, so showsDueButtons() and a layout caused by a resize use the
    // current answer.
    due_ = isDue(reminder, now);
    // A closed panel's line is ticked every second for nobody: it catches up on show.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    present();
}

// refreshTexts() lays out too, but before the new words and visibility are set, so the closing
// relayout() is the one that fits them.
void TodoReminderLine::present() {
    stale_ = false;
    refreshTexts();
    if (displayed_) edit_->setText(text_ ? text_(displayed_->first, displayed_->second) : QString());
    remove_->setVisible(due_);
    snooze_->setVisible(due_);
    relayout();
}

void TodoReminderLine::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) present();
}

// Disabling the line disables its child buttons with it, which also makes them paint at half
// opacity.
void TodoReminderLine::setSorting(bool sorting) { setEnabled(!sorting); }

void TodoReminderLine::refreshTexts() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    edit_->setToolTip(todoListText(QStringLiteral("编辑提醒"), environment.english));
    remove_->setText(todoListText(QStringLiteral("移除提醒"), environment.english));
    snooze_->setText(todoListText(QStringLiteral("稍后提醒"), environment.english));
    edit_->setColor(colors.secondary);
    remove_->setColor(colors.ink, 0.7);
    snooze_->setColor(colors.blue);
    // Another language changes the ideal widths, so the buttons are placed again.
    relayout();
}

bool TodoReminderLine::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) refreshTexts();
    return QWidget::event(event);
}

void TodoReminderLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// At a width of 400 with both due buttons 48 wide, the right limit is 378: snooze starts at 330,
// remove at 266, and the words must end by 258, 8 before remove.
void TodoReminderLine::relayout() {
    ++layoutCount_;
    const int h = int(kHeight);
    const int left = int(kLeading);
    int right = width() - int(kTrailing);
    if (due_) {
        // The due buttons keep their ideal width at the trailing edge.
        const int snoozeWidth = snooze_->idealWidth();
        const int removeWidth = remove_->idealWidth();
        snooze_->setGeometry(right - snoozeWidth, 0, snoozeWidth, h);
        remove_->setGeometry(right - snoozeWidth - kDueSpacing - removeWidth, 0, removeWidth, h);
        right -= snoozeWidth + kDueSpacing + removeWidth + kReminderSpacing;
    }
    // On a narrow line the words are cut at the limit; the lower bound keeps the width from going
    // negative.
    edit_->setGeometry(left, 0, std::max(0, std::min(edit_->idealWidth(), right - left)), h);
}

}  // namespace quillon
