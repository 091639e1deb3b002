/*
 * Lays a dimmed layer over its parent and draws a centred card in it, with two real buttons as
 * children. One rectangle, worked out from the fonts and the wrapped detail text, drives
 * everything: the buttons are placed up from its bottom right corner and the texts are painted
 * down from its top left. The two meet only if the height sum, the button placement and the
 * painting use the same spacings. Buttons and keys both end in the same two actions, and the card
 * does not close itself.
 */
#include "todo-panel/frame/TodoQuestionCard.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/InterfaceText.h"
#include "ui-kit/style/SoftShadow.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kPadding = 19;
constexpr double kQuestionSpacing = 12;
constexpr double kButtonTop = 7;
constexpr double kQuestionButtonSpacing = 12;
constexpr double kQuestionCorner = 14;
constexpr double kScrimOpacity = 0.13;

QFont questionTitleFont() { return fontOfPixelSize(17, QFont::DemiBold); }
QFont detailFont() { return fontOfPixelSize(13); }
// 315 - 2 * 19 = 277, used for measuring as well as painting, so that both wrap the detail at the
// same places.
double textWidth() { return TodoQuestionCard::kCardWidth - 2 * kPadding; }

}  // namespace

TodoQuestionCard::TodoQuestionCard(Content content, Actions actions, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), actions_(std::move(actions)) {
    // Mouse events left unaccepted here stop at this layer instead of passing to the panel
    // underneath.
    setAttribute(Qt::WA_NoMousePropagation);
    // Lets the layer hold keyboard focus, which keyPressEvent needs; the constructor does not take
    // the focus itself.
    setFocusPolicy(Qt::StrongFocus);
    cancel_ = new ConfirmationButton(ConfirmationButton::Look::cancel, this);
    confirm_ = new ConfirmationButton(
        content_.destructive ? ConfirmationButton::Look::destructive : ConfirmationButton::Look::confirm, this);
    // With no identifier the buttons keep empty object names, rather than a bare "-cancel" and
    // "-confirm".
    if (!content_.identifier.isEmpty()) {
        cancel_->setObjectName(content_.identifier + QStringLiteral("-cancel"));
        confirm_->setObjectName(content_.identifier + QStringLiteral("-confirm"));
    }
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        if (actions_.cancel) actions_.cancel();
    });
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        if (actions_.confirm) actions_.confirm();
    });
    setAccessibleName(content_.title);
    setAccessibleDescription(content_.detail);
    refresh();
}

// Run at construction and at each environment change. The texts are set before the layout because
// the buttons are placed by their size hints.
void TodoQuestionCard::refresh() {
    // Only the cancel key follows the interface language; the question reads as worded.
    cancel_->setText(interfaceText(QStringLiteral("取消"), PanelEnvironment::of(this).english));
    confirm_->setText(content_.confirmTitle);
    relayout();
    update();
}

double TodoQuestionCard::detailHeight() const {
    const QFontMetricsF metrics(detailFont());
    // The width forces the wrapping, while the height of 10000 is only generous room, so the
    // result is the height the wrapped text takes.
    return metrics.boundingRect(QRectF(0, 0, textWidth(), 10000), Qt::TextWordWrap, content_.detail).height();
}

QRectF TodoQuestionCard::cardRect() const {
    const double buttons = ConfirmationButton::height;
    // The fixed parts add up to 19 + 12 + 12 + 7 + 19 = 69; the title line, the wrapped detail and
    // the button height come on top. A spacing changed here must change in paintEvent too.
    const double height = kPadding + QFontMetricsF(questionTitleFont()).height() + kQuestionSpacing + detailHeight() + kQuestionSpacing +
                          kButtonTop + buttons + kPadding;
    // The position may fall on half pixels: a layer 372 wide puts the left edge at (372 - 315) / 2
    // = 28.5.
    return QRectF((width() - kCardWidth) / 2, (this->height() - height) / 2, kCardWidth, height);
}

// Works from right to left, the confirming button first, since the cancel button's place depends
// on its width. Widgets sit on whole pixels, hence the rounding: with the card's right edge at
// 343.5, a confirming button 80 wide goes to 343.5 - 19 - 80 = 244.5, rounded to 245.
void TodoQuestionCard::relayout() {
    const QRectF card = cardRect();
    const QSize confirm = confirm_->sizeHint();
    const QSize cancel = cancel_->sizeHint();
    const double bottom = card.bottom() - kPadding;
    const double right = card.right() - kPadding;
    confirm_->setGeometry(int(std::lround(right - confirm.width())), int(std::lround(bottom - confirm.height())),
                          confirm.width(), confirm.height());
    cancel_->setGeometry(int(std::lround(right - confirm.width() - kQuestionButtonSpacing - cancel.width())),
                         int(std::lround(bottom - cancel.height())), cancel.width(), cancel.height());
}

void TodoQuestionCard::resizeEvent(QResizeEvent*) { relayout(); }

bool TodoQuestionCard::event(QEvent* event) {
    // The refresh comes in addition to the base class's handling, so the event is still passed on.
    if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
    return QWidget::event(event);
}

void TodoQuestionCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (actions_.confirm) actions_.confirm();
        return;
    case Qt::Key_Escape:
        if (actions_.cancel) actions_.cancel();
        return;
    default:
        // QWidget ignores keys it has no use for, which lets them travel on to the parent; the
        // keys handled above stay accepted and end here.
        QWidget::keyPressEvent(event);
    }
}

// QWidget would ignore the press, so it is accepted explicitly.
void TodoQuestionCard::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TodoQuestionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    QColor scrim(Qt::black);
    scrim.setAlphaF(kScrimOpacity);
    painter.fillRect(rect(), scrim);

    const QRectF card = cardRect();
    QPainterPath shape;
    shape.addRoundedRect(card, kQuestionCorner, kQuestionCorner);
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.17);
    paintSoftShadow(painter, shape, shadow, 24, QPointF(0, 11));
    painter.fillPath(shape, colors.surface);
    painter.setPen(QPen(colors.line, 0.5));
    // The 0.5 outline is centred on its path, so moving the path in by 0.25 keeps the whole stroke
    // on the card's fill. The corner radius shrinks by the same 0.25 to stay concentric with it.
    QPainterPath inner;
    inner.addRoundedRect(card.adjusted(0.25, 0.25, -0.25, -0.25), kQuestionCorner - 0.25, kQuestionCorner - 0.25);
    painter.drawPath(inner);

    const QFontMetricsF titleMetrics(questionTitleFont());
    double y = card.top() + kPadding;
    painter.setPen(colors.ink);
    painter.setFont(questionTitleFont());
    painter.drawText(QRectF(card.left() + kPadding, y, textWidth(), titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, content_.title);
    // Follows the order of the sum in cardRect: title, spacing, then the detail in the height
    // measured for it.
    y += titleMetrics.height() + kQuestionSpacing;
    painter.setPen(colors.secondary);
    painter.setFont(detailFont());
    painter.drawText(QRectF(card.left() + kPadding, y, textWidth(), detailHeight()), Qt::TextWordWrap,
                     content_.detail);
}

}  // namespace quillon
