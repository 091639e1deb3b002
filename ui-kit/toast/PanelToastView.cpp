/*
 * Shows a toast as two layers filling the same rectangle: a painted plate behind, and a foreground
 * holding the mark, the message and the two buttons. New content is compared with what is on
 * screen piece by piece, and a visible difference posts one layout request that the event handler
 * answers by placing everything again. Button focus goes to the owner through a queued read, and
 * hover goes to it directly. The mark is replaced rather than edited, and gets its place from the
 * layout that follows.
 */
#include "ui-kit/toast/PanelToastView.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastGeometry.h"
#include "ui-kit/toast/PanelToastLabel.h"
#include "ui-kit/toast/PanelToastMark.h"

namespace quillon {

namespace {

// Half of the toast's 40 height, so the short ends come out as half circles.
constexpr double surfaceRadius = 20;

// The toast's backdrop: a rounded plate of the panel surface with a hairline edge.
// There is no blur on the desktop to hide what lies beneath, so the plate is opaque:
// a see-through one lets the panel's controls show faintly under the message.
class PanelToastSurface final : public QWidget {
public:
    explicit PanelToastSurface(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const auto& colors = PanelEnvironment::of(this).colors();
        painter.setPen(QPen(colors.line, 0.5));
        painter.setBrush(colors.surface);
        // The pen is centred on the outline, so half of its 0.5 width falls outside; insetting by
        // 0.25 keeps the whole stroke within the widget instead of clipping it.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), surfaceRadius, surfaceRadius);
    }
};

}  // namespace

PanelToastView::PanelToastView(const PanelToastContent& content, QWidget* parent)
    : QWidget(parent),
      surface_(new PanelToastSurface(this)),
      foreground_(new QWidget(this)),
      // Every control is made in its place: one shown before it has its parent would
      // flash up as a window of its own and take the keyboard from the panel.
      messageLabel_(new PanelToastLabel(foreground_)),
      actionButton_(new PanelToastButton(&VisualPalette::blue, std::nullopt, foreground_)),
      dismissButton_(new PanelToastButton(&VisualPalette::secondary,
                                          SystemSymbols::image(QStringLiteral("xmark"), 11, SymbolWeight::regular),
                                          foreground_)),
      markWarning_(content.warning),
      markSymbol_(content.symbol),
      accessibilityText_(content.accessibilityMessage.value_or(content.message)) {
    setObjectName(QStringLiteral("panel-toast"));
    resize(int(PanelToastGeometry::width), int(PanelToastGeometry::height));

    actionButton_->setPerform(content.action);
    actionButton_->setText(content.actionTitle.value_or(QString()));
    actionButton_->setVisible(content.actionTitle.has_value());
    dismissButton_->setPerform(content.dismiss);
    dismissButton_->setAccessibleName(QStringLiteral("关闭提示"));
    dismissButton_->setVisible(content.showsDismiss);
    for (PanelToastButton* button : {actionButton_, dismissButton_}) {
        // Read on the next turn, once the focus has settled.
        button->setFocusChanged([this] { focusMoved(); });
    }

    messageLabel_->setText(content.message);
    messageLabel_->setAccessibleName(accessibilityText_);

    mark_ = makePanelToastMark(content.warning, content.symbol, foreground_);
    // A new child starts on top of its siblings; this puts the mark below the message, so it can't
    // cover the text where the two overlap.
    mark_->stackUnder(messageLabel_);
    // Qt holds back the resize event of a hidden widget until it is shown, so the controls are
    // placed here directly. The mark must exist by now, because the layout uses it.
    layoutControls();
}

QSize PanelToastView::sizeHint() const { return {int(PanelToastGeometry::width), int(PanelToastGeometry::height)}; }

// Compares against the live widgets, not a stored copy of the last content, so each part is
// touched only if it differs.
void PanelToastView::update(const PanelToastContent& content) {
    bool changed = false;
    if (messageLabel_->text() != content.message) {
        messageLabel_->setText(content.message);
        changed = true;
    }
    // The spoken text takes no room, so a change here does not count towards a new layout.
    const QString announced = content.accessibilityMessage.value_or(content.message);
    if (announced != accessibilityText_) {
        accessibilityText_ = announced;
        messageLabel_->setAccessibleName(announced);
    }
    const QString title = content.actionTitle.value_or(QString());
    if (actionButton_->text() != title) {
        actionButton_->setText(title);
        actionButton_->update();
        changed = true;
    }
    // isHidden, not isVisible: the toast itself may not be shown yet.
    if (actionButton_->isHidden() == content.actionTitle.has_value()) {
        actionButton_->setVisible(content.actionTitle.has_value());
        changed = true;
    }
    if (dismissButton_->isHidden() == content.showsDismiss) {
        dismissButton_->setVisible(content.showsDismiss);
        changed = true;
    }
    // Handlers can't be compared, so both are replaced on every update, even when nothing visible
    // changed; otherwise a button could run the action of the previous content.
    actionButton_->setPerform(content.action);
    dismissButton_->setPerform(content.dismiss);
    if (content.warning != markWarning_ || content.symbol != markSymbol_) {
        replaceMark(content.warning, content.symbol);
        changed = true;
    }
    if (changed) requestLayout();
}

// The new mark has no useful geometry until layoutControls runs, so a caller must request a layout
// afterwards, as update does. The old mark is deleted at once, and the new one needs an explicit
// show because a child added to a visible parent stays hidden.
void PanelToastView::replaceMark(bool warning, const std::optional<QString>& symbol) {
    markWarning_ = warning;
    markSymbol_ = symbol;
    QWidget* mark = makePanelToastMark(warning, symbol, foreground_);
    mark->stackUnder(messageLabel_);
    delete mark_;
    mark_ = mark;
    mark_->show();
}

void PanelToastView::setAdvanceFocus(std::function<void(bool)> advance) {
    // The first button gets a copy and the second takes the original; moving first would leave
    // nothing to copy.
    actionButton_->setAdvanceFocus(advance);
    dismissButton_->setAdvanceFocus(std::move(advance));
}

void PanelToastView::reportFocus(bool focused) {
    // Calls a local copy, so a handler that replaces itself through setOnFocusChange does not
    // destroy the function being run.
    if (const auto handler = onFocusChange_) handler(focused);
}

void PanelToastView::setRetiring(bool retiring) {
    retiring_ = retiring;
    // The attribute covers the children too, so the buttons stop taking clicks along with the
    // toast.
    setAttribute(Qt::WA_TransparentForMouseEvents, retiring);
}

void PanelToastView::setOpacity(double opacity) {
    opacity_ = opacity;
    // The effect is made on the first fade and then reused, so a toast that was never faded is
    // painted without one. The widget owns it once it is set.
    if (!opacityEffect_) {
        opacityEffect_ = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(opacityEffect_);
    }
    opacityEffect_->setOpacity(opacity);
}

bool PanelToastView::buttonHasFocus() const {
    // The window remembers its focus widget while it is inactive, so a focused button still counts
    // after the user switches to another window.
    const QWidget* focus = window()->focusWidget();
    return focus && (focus == actionButton_ || focus == dismissButton_);
}

void PanelToastView::focusMoved() {
    // When focus passes from one button to the other, a read made midway could find neither
    // holding it; the queued read sees the final holder. Destroying the toast drops the queued
    // call.
    QMetaObject::invokeMethod(this, [this] { reportFocus(buttonHasFocus()); }, Qt::QueuedConnection);
}

void PanelToastView::requestLayout() {
    // Several changes before the event is handled share one layout; the flag is cleared in
    // event().
    if (layoutPending_) return;
    layoutPending_ = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool PanelToastView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // Cleared before the layout, so a request made while laying out posts a new event rather
        // than being lost.
        layoutPending_ = false;
        layoutControls();
        return true;
    }
    return QWidget::event(event);
}

void PanelToastView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void PanelToastView::layoutControls() {
    surface_->setGeometry(rect());
    foreground_->setGeometry(rect());
    // The title is measured in the button's own font, so the frames follow the text. Hidden state
    // is used instead of visibility here too, since before the toast is shown no child counts as
    // visible.
    const double titleWidth = QFontMetricsF(actionButton_->font()).horizontalAdvance(actionButton_->text());
    const PanelToastFrames frames =
        PanelToastGeometry::frames(QSizeF(size()), titleWidth, !actionButton_->isHidden(), !dismissButton_->isHidden(),
                                   messageLabel_->intrinsicHeight());
    mark_->setGeometry(frames.mark.toRect());
    dismissButton_->setGeometry(frames.dismiss.toRect());
    actionButton_->setGeometry(frames.action.toRect());
    messageLabel_->setGeometry(frames.message.toRect());
}

void PanelToastView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Moving onto a button inside the toast sends the toast no leave event, so hover stays true
    // there.
    if (const auto handler = onHoverChange_) handler(true);
}

void PanelToastView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (const auto handler = onHoverChange_) handler(false);
}

// The toast's own area takes the click, so it does not fall through to the panel.
void PanelToastView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PanelToastView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace quillon
