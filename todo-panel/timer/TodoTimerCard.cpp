/*
 * Shows a session's caption and digits beside its pause or resume button and the stop button.
 * display() stores a fresh readout, and present() applies it to the buttons, the accessible name
 * and the layout. While the card is hidden, present() waits for showEvent(), with `presented_`
 * recording whether it is still owed. relayout() computes the scale, baseline and rectangle of the
 * digits, which paintEvent() then uses without measuring them again.
 */
#include "todo-panel/timer/TodoTimerCard.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "todo-panel/timer/TodoGlyphInk.h"
#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

constexpr double kTop = 10;
constexpr double kCaptionHeight = 14;
constexpr double kCaptionSpacing = 2;
constexpr double kRowHeight = 60;
constexpr double kButtonSpacing = 8;
constexpr double kMinimumGap = 12;
constexpr double kMinimumScale = 0.8;

using Button = TodoTimerReadout::Button;

TimerActionButton* makeButton(Button button, QWidget* parent, const std::function<void()>& action) {
    const QString symbol = TodoTimerReadout::symbol(button);
    // Among the three buttons only resume has this symbol, so it alone gets the primary colour.
    const DynamicColor color =
        symbol == QLatin1String("play.fill") ? TimerActionStyle::primary() : TimerActionStyle::secondary();
    auto* widget = new TimerActionButton(TodoTimerReadout::title(button), symbol, color, true, false, parent);
    widget->setToolTip(TodoTimerReadout::title(button));
    // The lambda keeps its own copy of the action, so later changes to the card's `actions_` would
    // not reach the button.
    QObject::connect(widget, &QAbstractButton::clicked, parent, [action] {
        if (action) action();
    });
    return widget;
}

}  // namespace

TodoTimerCard::TodoTimerCard(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setFixedHeight(int(kHeight));
    pause_ = makeButton(Button::pause, this, actions_.pause);
    resume_ = makeButton(Button::resume, this, actions_.resume);
    stop_ = makeButton(Button::stop, this, actions_.stop);
    pause_->setObjectName(QStringLiteral("todo.timer.pause"));
    resume_->setObjectName(QStringLiteral("todo.timer.resume"));
    stop_->setObjectName(QStringLiteral("todo.timer.stop"));
    // Neither is offered until a readout says so; the stop button is never hidden here.
    pause_->hide();
    resume_->hide();
}

void TodoTimerCard::display(const ClockSession& session, Date at) {
    readout_ = TodoTimerReadout::of(session, at);
    presented_ = false;
    // A closed panel's card is ticked every second for nobody: it catches up on show.
    if (isVisible()) present();
}

void TodoTimerCard::present() {
    // Marked before the work, so a resize of the hidden card can set it back and have the layout
    // done again on show.
    presented_ = true;
    pause_->setVisible(readout_.offersPause);
    resume_->setVisible(readout_.offersResume);
    setAccessibleName(readout_.caption + QLatin1Char(' ') + readout_.time);
    relayout();
    update();
}

void TodoTimerCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!presented_) present();
}

void TodoTimerCard::resizeEvent(QResizeEvent*) {
    if (isVisible()) relayout();
    else presented_ = false;  // laid out again when shown
}

void TodoTimerCard::relayout() {
    ++layoutCount_;
    std::vector<TimerActionButton*> buttons;
    if (readout_.offersPause) buttons.push_back(pause_);
    if (readout_.offersResume) buttons.push_back(resume_);
    // Always present and always last: it stays rightmost, and the count below is at least one, so
    // `size() - 1` cannot wrap around.
    buttons.push_back(stop_);

    const double buttonsWidth =
        double(buttons.size()) * TimerActionLayout::width + double(buttons.size() - 1) * kButtonSpacing;
    const QFont font = TodoTimerTypography::font();
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(readout_.time);
    const double digitsShift = TodoGlyphInk::leadingShift(readout_.time, font);
    const double room = width() - kLeading - kTrailing - buttonsWidth - kMinimumGap - digitsShift;
    // Digits 200 wide in a room of 180 shrink to 0.9; in a room of 100 they stop at 0.8 and
    // overrun it. Empty digits keep 1.0 and avoid a division by zero.
    digitsScale_ = textWidth > 0 && room < textWidth ? std::max(kMinimumScale, room / textWidth) : 1.0;

    // Digits and buttons share one ink line; the stack is centred in its 60-pt row.
    const double inkBottom = TodoGlyphInk::inkBottom(readout_.time, font) * digitsScale_;
    // Both extents are measured from the ink line, not the baseline. With scale 1, an ascent of
    // 40, a descent of 10 and ink reaching 1 below the baseline, they are 41 and 9.
    const double digitsAbove = metrics.ascent() * digitsScale_ + inkBottom;
    const double digitsBelow = metrics.descent() * digitsScale_ - inkBottom;
    const double buttonAbove = stop_->timerInkBottom();
    const double buttonBelow = TimerActionLayout::height - buttonAbove;
    const double above = std::max(digitsAbove, buttonAbove);
    const double below = std::max(digitsBelow, buttonBelow);
    const double rowTop = kTop + kCaptionHeight + kCaptionSpacing;
    // Continuing with a button that has 30 above the line and 14 below, `above` is 41 and `below`
    // is 14. The row starts at 10 + 14 + 2 = 26, so the guide is 26 + (60 - 55) / 2 + 41 = 69.5.
    const double guide = rowTop + (kRowHeight - (above + below)) / 2 + above;

    // The ink, not the baseline, must land on the guide, so the baseline sits higher by the scaled
    // ink depth: 68.5 in that example.
    digitsBaseline_ = guide - inkBottom;
    digitsRect_ = QRectF(kLeading + digitsShift, digitsBaseline_ - metrics.ascent() * digitsScale_,
                         textWidth * digitsScale_, metrics.height() * digitsScale_);

    double x = width() - kTrailing - buttonsWidth;
    for (TimerActionButton* button : buttons) {
        // Each button is raised by its own ink depth, which puts its symbol on the same line as
        // the digits.
        button->move(int(std::lround(x)), int(std::lround(guide - button->timerInkBottom())));
        x += TimerActionLayout::width + kButtonSpacing;
    }
}

void TodoTimerCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor ink = PanelEnvironment::of(this).colors().ink;

    const QFont captionFont = TodoTimerTypography::captionFont();
    const QFontMetricsF captionMetrics(captionFont);
    painter.setFont(captionFont);
    painter.setPen(ink);
    // Centres the font's full height in the caption band, then goes down by the ascent to reach
    // the baseline.
    const double captionBaseline = kTop + (kCaptionHeight - captionMetrics.height()) / 2 + captionMetrics.ascent();
    painter.drawText(QPointF(kLeading + TodoGlyphInk::leadingShift(readout_.caption, captionFont), captionBaseline),
                     readout_.caption);

    painter.save();
    // The scale then works from the digits' left end on the baseline, so shrunken digits stay on
    // the line relayout() chose.
    painter.translate(digitsRect_.left(), digitsBaseline_);
    painter.scale(digitsScale_, digitsScale_);
    painter.setFont(TodoTimerTypography::font());
    painter.drawText(QPointF(0, 0), readout_.time);
    painter.restore();
}

}  // namespace quillon
