/*
 * Asks whether a focus should end early and reports the answer through two callbacks; it does not
 * close itself, which is left to its owner. Keys that reach the buttons are filtered so that
 * Escape and Return cancel whichever button has the focus. A change of environment or size ends in
 * a new layout, and that layout and the painted card both start from the same computed rectangle.
 */
#include "pomodoro/panel/PomodoroStopQuestion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "pomodoro/panel/PomodoroPanelText.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

// The card's 280 less this on both sides leaves 240 for the texts and the buttons; the gap of 12
// then leaves 228 for the two capsules.
constexpr int kPadding = 20;  // two capsules and their gap fill the width between
constexpr int kSpacing = 10;
constexpr int kButtonSpacing = 12;
constexpr double kCorner = 12;
constexpr double kDimming = 0.13;

}  // namespace

PomodoroStopQuestion::PomodoroStopQuestion(std::function<void()> cancel, std::function<void()> confirm, QWidget* parent)
    : QWidget(parent), cancelAction_(std::move(cancel)), confirmAction_(std::move(confirm)) {
    setObjectName(QStringLiteral("pomodoro.stop-question"));
    // Mouse events not accepted here, a release for instance, stop at this layer and do not go on
    // to the panel beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    title_ = new QLabel(this);
    title_->setFont(fontOfPixelSize(14, QFont::DemiBold));
    title_->setWordWrap(true);
    detail_ = new QLabel(this);
    detail_->setFont(fontOfPixelSize(12));
    detail_->setWordWrap(true);
    cancel_ = new ConfirmationButton(ConfirmationButton::Look::cancel, this);
    cancel_->setObjectName(QStringLiteral("pomodoro.stop-question-cancel"));
    confirm_ = new ConfirmationButton(ConfirmationButton::Look::destructive, this);
    confirm_->setObjectName(QStringLiteral("pomodoro.stop-question-confirm"));
    // The focused button receives a key before this widget does, so the cancelling keys have to be
    // caught on the buttons.
    for (ConfirmationButton* button : {cancel_, confirm_}) button->installEventFilter(this);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        if (cancelAction_) cancelAction_();
    });
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        if (confirmAction_) confirmAction_();
    });
    if (parent) {
        setGeometry(parent->rect());
        // Qt does not resize a child along with its parent, so the parent's resize events are
        // watched to keep the whole panel covered.
        parent->installEventFilter(this);
    }
    applyEnvironment();
}

// Sets texts and colours again for the current language and scheme. The layout comes last, because
// a new language changes how the texts wrap and so how high the card is.
void PomodoroStopQuestion::applyEnvironment() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    title_->setText(PomodoroPanelText::text(QStringLiteral("提前结束本次专注？"), environment.english));
    detail_->setText(PomodoroPanelText::text(QStringLiteral("已专注的时间会保留，本次不计入完成次数，也不会开始休息。"),
                                             environment.english));
    cancel_->setText(PomodoroPanelText::text(QStringLiteral("取消"), environment.english));
    confirm_->setText(PomodoroPanelText::text(QStringLiteral("结束专注"), environment.english));
    setAccessibleName(title_->text());
    setAccessibleDescription(detail_->text());
    for (QLabel* label : {title_, detail_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, label == title_ ? colors.ink : colors.secondary);
        label->setPalette(palette);
    }
    relayout();
}

// Computes the centred card from the wrapped heights of both texts. The steps added here must
// match those in relayout, or the buttons would leave the card: with texts of 17 and 30 the height
// is 20 + 17 + 10 + 30 + 20 + 20 = 117 plus the button's.
QRect PomodoroStopQuestion::cardRect() const {
    const int inner = kCardWidth - 2 * kPadding;
    const int buttons = ConfirmationButton::height;
    const int height = kPadding + title_->heightForWidth(inner) + kSpacing + detail_->heightForWidth(inner) +
                       kSpacing * 2 + buttons + kPadding;
    return QRect((width() - kCardWidth) / 2, (this->height() - height) / 2, kCardWidth, height);
}

void PomodoroStopQuestion::relayout() {
    const QRect card = cardRect();
    const int inner = kCardWidth - 2 * kPadding;
    int top = card.top() + kPadding;
    const int titleHeight = title_->heightForWidth(inner);
    title_->setGeometry(card.left() + kPadding, top, inner, titleHeight);
    top += titleHeight + kSpacing;
    const int detailHeight = detail_->heightForWidth(inner);
    detail_->setGeometry(card.left() + kPadding, top, inner, detailHeight);
    top += detailHeight + kSpacing * 2;
    cancel_->move(card.left() + kPadding, top);
    confirm_->move(card.left() + kPadding + ConfirmationButton::width + kButtonSpacing, top);
}

bool PomodoroStopQuestion::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) applyEnvironment();
    return QWidget::event(event);
}

bool PomodoroStopQuestion::eventFilter(QObject* watched, QEvent* event) {
    // Setting the geometry leads to resizeEvent when the size changes, which lays out the card.
    // The parent still handles its own event, since this branch does not consume it.
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::KeyPress && (watched == cancel_ || watched == confirm_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            // Consumed, so that Return on the focused confirm button cancels and does not press
            // it. Other keys go on to the button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PomodoroStopQuestion::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Ending a focus early loses its completion: only a click on the button does it.
        if (cancelAction_) cancelAction_();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Accepting the press ends it at the dimmed layer, so a click beside the card neither answers the
// question nor reaches the panel.
void PomodoroStopQuestion::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PomodoroStopQuestion::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The alpha is 255 * 0.13 = 33.15, cut to 33. The dimming goes first, as the card is painted
    // over it; the labels and buttons are child widgets and appear on top.
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * kDimming)));
    const PanelEnvironment environment = PanelEnvironment::of(this);
    painter.setPen(QPen(environment.colors().line, 0.5));
    painter.setBrush(environment.colors().surface);
    painter.drawRoundedRect(QRectF(cardRect()), kCorner, kCorner);
}

void PomodoroStopQuestion::resizeEvent(QResizeEvent*) { relayout(); }

void PomodoroStopQuestion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus starts on the harmless answer, so a key pressed without looking does not land on
    // the one that ends the focus.
    cancel_->setFocus(Qt::OtherFocusReason);
}

}  // namespace quillon
