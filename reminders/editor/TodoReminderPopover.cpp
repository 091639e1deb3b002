/*
 * Assembles the two editor pages, the error line and the footer into one fixed-width popup and
 * connects them to the model. User input changes the model first and then runs refresh(), which
 * pulls everything visible from it again: page, message, button state and size. Ticks of the
 * store's clock run the same refresh, so the preview and the later-time hint keep up with time. A
 * successful save or removal calls dismiss_, while a failed one refreshes to show the reason.
 */
#include "reminders/editor/TodoReminderPopover.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "core/store/AppStore.h"
#include "platform/foundation/Clock.h"
#include "reminders/editor/ReminderEditorButtons.h"
#include "reminders/editor/TodoReminderCalendarPage.h"
#include "reminders/editor/TodoReminderEditorLayout.h"
#include "reminders/editor/TodoReminderEditorText.h"
#include "reminders/editor/TodoReminderQuickPage.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

using namespace TodoReminderEditorLayout;

}  // namespace

TodoReminderPopover::TodoReminderPopover(AppStore& store, const Clock& systemClock, const TodoItem& item,
                                         std::function<void()> dismiss, QWidget* parent, const QTimeZone& zone)
    : QWidget(parent),
      store_(store),
      systemClock_(systemClock),
      dismiss_(std::move(dismiss)),
      model_(item, store.clock().now(), zone) {
    setObjectName(QStringLiteral("todo-reminder-popover"));
    const PanelEnvironment environment = PanelEnvironment::of(this);
    setPalette(PanelHost::paletteFor(environment.scheme));
    setFocusPolicy(Qt::StrongFocus);

    // Both pages get this callback and call back into the whole popover, because a change on a
    // page can also alter the error line, the save button and the height.
    const auto changed = [this] { refresh(); };
    quick_ = new TodoReminderQuickPage(model_, changed, [this] { openCalendar(); }, this);
    calendar_ = new TodoReminderCalendarPage(model_, changed, this);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("reminder-error"));
    error_->setWordWrap(true);
    error_->setFont(fontOfPixelSize(11.5));
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, SystemColors::of(environment.scheme).red);
    error_->setPalette(red);

    remove_ = new ReminderTextButton(TodoReminderEditorText::localized(QStringLiteral("移除提醒"), environment.english),
                                     12, this);
    remove_->setObjectName(QStringLiteral("reminder-remove"));
    remove_->setColor(SystemColors::of(environment.scheme).red);
    remove_->setVisible(model_.offersRemoval());
    connect(remove_, &QAbstractButton::clicked, this, [this] { removeReminder(); });

    cancel_ = new ReminderPushButton(TodoReminderEditorText::localized(QStringLiteral("取消"), environment.english),
                                     ReminderPushButton::Look::standard, this);
    cancel_->setObjectName(QStringLiteral("reminder-cancel"));
    connect(cancel_, &QAbstractButton::clicked, this, [this] { dismiss_(); });

    save_ = new ReminderPushButton(model_.saveTitle(), ReminderPushButton::Look::prominent, this);
    save_->setObjectName(QStringLiteral("reminder-save"));
    connect(save_, &QAbstractButton::clicked, this, [this] { save(); });

    // With `this` as context, Qt drops the connection when the popover is destroyed.
    connect(&store_.clock(), &TodoClock::nowChanged, this, [this] { refresh(); });
    // Has to come last: refresh() touches both pages, the error label and all three footer
    // buttons.
    refresh();
}

double TodoReminderPopover::contentHeight() const {
    const double page = model_.draft().showingCalendar ? calendar_->pageHeight() : kQuickPageHeight;
    // isVisibleTo() asks whether the label would show once the popover does. isVisible() would be
    // false until then, and the first height would miss the error line.
    const double errorLine = error_->isVisibleTo(this)
                                 ? kErrorTop + error_->heightForWidth(px(kPageWidth)) + kErrorBottom
                                 : 0;
    return page + errorLine + kFooterHeight;
}

void TodoReminderPopover::openCalendar() {
    model_.openCalendar(store_.clock().now());
    refresh();
}

void TodoReminderPopover::refresh() {
    const Date now = store_.clock().now();
    const bool calendar = model_.draft().showingCalendar;
    // The page that is not showing is hidden and not refreshed; it catches up when it is switched
    // to, since that also runs refresh().
    quick_->setVisible(!calendar);
    calendar_->setVisible(calendar);
    if (calendar) {
        calendar_->refresh(now);
    } else {
        quick_->refresh(now);
    }
    const double page = calendar ? calendar_->pageHeight() : kQuickPageHeight;
    (calendar ? static_cast<QWidget*>(calendar_) : quick_)->setGeometry(0, 0, px(kWidth), px(page));

    const std::optional<QString> message = model_.errorLine(now);
    // Visibility is set before contentHeight() is called below, which counts the error line only
    // when the label is not hidden.
    error_->setVisible(message.has_value());
    int footerTop = px(page);
    if (message) {
        // The text goes in before the height is asked for, as the height depends on how the
        // message wraps at 272 points.
        error_->setText(*message);
        const int height = error_->heightForWidth(px(kPageWidth));
        error_->setGeometry(px(kInset), px(page + kErrorTop), px(kPageWidth), height);
        // The sum is rounded once, not part by part, so fractions do not add up to a shifted
        // footer.
        footerTop = px(page + kErrorTop + height + kErrorBottom);
    }
    save_->setEnabled(model_.canSave(now));
    layoutFooter(footerTop);

    const QSize wanted(px(kWidth), px(contentHeight()));
    // Without this check every clock tick would announce a height change. The new size is in place
    // before the signal goes out, so a listener can already read it.
    if (size() != wanted) {
        setFixedSize(wanted);
        emit heightChanged(contentHeight());
    }
    update();
}

void TodoReminderPopover::layoutFooter(int top) {
    const int height = ReminderPushButton::kHeight;
    const int middle = top + px((kFooterHeight - height) / 2);
    // The footer is laid out from the right edge, 312 - 20 = 292: save first, then an 8 pixel gap,
    // then cancel. Save's width follows its title, so cancel's position depends on it. Remove
    // stands alone at the left inset.
    int right = px(kWidth - kInset);
    const int saveWidth = save_->sizeHint().width();
    save_->setGeometry(right - saveWidth, middle, saveWidth, height);
    right -= saveWidth + 8;
    const int cancelWidth = cancel_->sizeHint().width();
    cancel_->setGeometry(right - cancelWidth, middle, cancelWidth, height);
    remove_->setGeometry(px(kInset), middle, remove_->sizeHint().width(), height);
}

void TodoReminderPopover::save() {
    // Return and Enter arrive here even when the save button is disabled, so the condition is
    // checked again. It uses the store's clock, as the display does, while the save itself is
    // given the system clock's moment.
    if (!model_.canSave(store_.clock().now())) return;
    if (model_.save(store_, systemClock_.now())) {
        // dismiss_ closes the editor, so nothing of it is touched afterwards.
        dismiss_();
        return;
    }
    refresh();
}

void TodoReminderPopover::removeReminder() {
    if (model_.remove(store_)) {
        dismiss_();
        return;
    }
    refresh();
}

void TodoReminderPopover::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        dismiss_();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        save();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TodoReminderPopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    painter.fillRect(rect(), PanelSurfaceColor::resolved(environment.scheme));
    // A hairline edge, like the task menu's, sets the popup off from what lies beneath.
    painter.setPen(QPen(environment.colors().line, 1));
    // Moving the rectangle in by half a pixel puts the 1 pixel pen fully inside the widget; on the
    // bare edge half of it would be clipped.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TodoReminderPopover::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

}  // namespace quillon
