/*
 * Draws the feedback card itself and leaves only the action and dismiss buttons to child widgets.
 * Clicks and the pointer entering or leaving go straight to the functions in the content, each of
 * which may be empty. Resizing places the buttons from the right edge inwards, and painting then
 * reads their positions to decide where the message must end, so a change to the button layout
 * also moves the text limit.
 */
#include "todo-panel/frame/TodoPlainToast.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "todo-panel/frame/TodoTextButton.h"
#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SoftShadow.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kCorner = 12;
constexpr double kInset = 14;
constexpr int kDismissSide = 28;

class DismissButton final : public QAbstractButton {
public:
    explicit DismissButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kDismissSide, kDismissSide);
        setAccessibleName(QStringLiteral("关闭"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (auto glyph = SystemSymbols::image(QStringLiteral("xmark"), 11, SymbolWeight::medium)) {
            const QSizeF size = glyph->size();
            // The glyph's own size is kept and centred in the button: half of it is taken off the
            // centre point to get the top left corner.
            glyph->paint(painter, QRectF(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size),
                         PanelEnvironment::of(this).colors().secondary);
        }
    }
};

}  // namespace

TodoPlainToast::TodoPlainToast(TodoToastContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    setObjectName(QStringLiteral("todo-toast"));
    setFixedHeight(kHeight);
    setAccessibleName(content_.message);
    if (content_.actionTitle) {
        action_ = new TodoTextButton(*content_.actionTitle, fontOfPixelSize(13, QFont::Medium), &VisualPalette::blue, this);
        action_->setObjectName(QStringLiteral("todo-toast-action"));
        connect(action_, &QAbstractButton::clicked, this, [this] {
            // Calling an empty std::function throws, so a title given without an action makes a
            // button that does nothing.
            if (content_.action) content_.action();
        });
    }
    dismiss_ = new DismissButton(this);
    dismiss_->setObjectName(QStringLiteral("todo-toast-dismiss"));
    connect(dismiss_, &QAbstractButton::clicked, this, [this] {
        if (content_.dismiss) content_.dismiss();
    });
}

void TodoPlainToast::resizeEvent(QResizeEvent*) {
    // At the hinted width of 372 the right limit is 372 - 14 + 6 = 364, which puts the 28-wide
    // dismiss button at x 336 and y (44 - 28) / 2 = 8. The limit then drops by 32 to 332, where
    // the action button ends, leaving a gap of 4.
    int right = width() - int(kInset) + 6;
    dismiss_->move(right - kDismissSide, (height() - kDismissSide) / 2);
    right -= kDismissSide + 4;
    if (action_) {
        const QSize hint = action_->sizeHint();
        action_->setGeometry(right - hint.width(), (height() - hint.height()) / 2, hint.width(), hint.height());
    }
}

void TodoPlainToast::enterEvent(QEnterEvent* event) {
    if (content_.onInteractionChange) content_.onInteractionChange(true);
    QWidget::enterEvent(event);
}

void TodoPlainToast::leaveEvent(QEvent* event) {
    if (content_.onInteractionChange) content_.onInteractionChange(false);
    QWidget::leaveEvent(event);
}

void TodoPlainToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    // Half a pixel in on every side, so that the 0.5 outline, centred on this edge, is not clipped
    // by the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, kCorner, kCorner);
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.12);
    paintSoftShadow(painter, shape, shadow, 10, QPointF(0, 3));
    painter.fillPath(shape, colors.surface);
    painter.setPen(QPen(colors.line, 0.5));
    painter.drawPath(shape);

    const QFont font = fontOfPixelSize(13);
    const QFontMetricsF metrics(font);
    // The message stops short of the leftmost button. Without an action at width 372 that is 336 -
    // 4 = 332, which leaves 332 - 14 = 318 for the text before it is elided.
    const double right = action_ ? action_->x() - 8 : dismiss_->x() - 4;
    painter.setFont(font);
    painter.setPen(colors.ink);
    // Drawing at a point places the baseline, so the ascent is added to the top of the centred
    // line.
    painter.drawText(QPointF(kInset, (height() - metrics.height()) / 2 + metrics.ascent()),
                     metrics.elidedText(content_.message, Qt::ElideRight, right - kInset));
}

}  // namespace quillon
