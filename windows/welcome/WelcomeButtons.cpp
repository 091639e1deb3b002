/*
 * Draws the two custom buttons of the welcome window, a wide entry row and a rounded start button.
 * Both take their click handling from QAbstractButton and paint themselves from a set of colours,
 * which is the light one until setColors() is called. Setters and hover events only store state
 * and request a repaint; paintEvent() then works out the layout from the current size, so no
 * geometry has to be kept in step.
 */
#include "windows/welcome/WelcomeButtons.h"

#include <QApplication>
#include <QEnterEvent>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "ui-kit/icons/ModuleIconBadge.h"

namespace quillon {

QFont welcomeFont(int pixels, QFont::Weight weight) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

namespace {

// Height of `text` wrapped to `width` in `f`.
double wrappedHeight(const QString& text, const QFont& f, double width) {
    if (text.isEmpty()) return 0;
    // The height of 10000 is only room to wrap into; the result is what the text really needs. The
    // wrap flag has to match the one used for drawing, or the measured height would not fit the
    // painted lines.
    return QFontMetricsF(f).boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

}  // namespace

WelcomeEntryButton::WelcomeEntryButton(SettingsModule module, QWidget* parent)
    : QAbstractButton(parent), module_(module), colors_(WelcomeColors::of(ColorScheme::light)) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a mouse click does not give it focus.
    setFocusPolicy(Qt::TabFocus);
}

void WelcomeEntryButton::setTexts(const QString& title, const QString& detail, const QString& tryIt) {
    title_ = title;
    detail_ = detail;
    tryIt_ = tryIt;
    setText(title);
    // The texts are otherwise only painted, so the accessible name and description are what a
    // screen reader can read.
    setAccessibleName(title);
    setAccessibleDescription(detail);
    update();
}

void WelcomeEntryButton::setColors(const WelcomeColors& colors) {
    colors_ = colors;
    update();
}

void WelcomeEntryButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WelcomeEntryButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WelcomeEntryButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(event);
}

void WelcomeEntryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // The opacity applies to everything painted after this line, so a disabled entry fades as a
    // whole.
    painter.setOpacity(enabled ? 1.0 : 0.5);
    const QRectF area = rect();
    if (enabled && (isDown() || hovered_)) painter.fillRect(area, colors_.entryHighlight);

    const double midY = area.height() / 2;
    // The badge wants a scheme, not a set of colours, so the scheme is inferred from the
    // background: lightness below 128 of 255 counts as dark.
    ModuleIconBadge::paintBadge(painter, module_, QRectF(padding, midY - badgeSize / 2.0, badgeSize, badgeSize),
                                colors_.windowBackground.lightness() < 128 ? ColorScheme::dark : ColorScheme::light);

    // The badge is fixed to the left edge and this label to the right; the text gets what remains,
    // held at zero when the button is too narrow.
    const double tryItX = area.width() - padding - tryItWidth;
    const double textX = padding + badgeSize + spacing;
    // Between the text and "Try It": the stack's spacing twice around a spacer of at least 4.
    const double textWidth = std::max(0.0, tryItX - 2 * spacing - 4 - textX);
    const QFont titleFont = welcomeFont(16, QFont::Medium);
    const QFont detailFont = welcomeFont(13, QFont::Normal);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double detailHeight = wrappedHeight(detail_, detailFont, textWidth);
    // Title and detail are centred as one block. With a title 20 high and a detail of 32, the
    // block is 20 + 6 + 32 = 58, so in a row 80 high it starts at 40 - 29 = 11.
    const double block = titleHeight + (detail_.isEmpty() ? 0 : 6 + detailHeight);
    double y = midY - block / 2;
    painter.setPen(colors_.primary);
    painter.setFont(titleFont);
    // The title stays on one line and is cut with an ellipsis, while the detail below wraps.
    painter.drawText(QRectF(textX, y, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(title_, Qt::ElideRight, textWidth));
    if (!detail_.isEmpty()) {
        y += titleHeight + 6;
        painter.setPen(colors_.secondary);
        painter.setFont(detailFont);
        painter.drawText(QRectF(textX, y, textWidth, detailHeight), Qt::AlignLeft | Qt::TextWordWrap, detail_);
    }
    painter.setPen(colors_.accent);
    painter.setFont(welcomeFont(13, QFont::Medium));
    painter.drawText(QRectF(tryItX, midY - tryItHeight / 2.0, tryItWidth, tryItHeight), Qt::AlignCenter, tryIt_);

    // Painted last so that the faint tint also covers the badge and the texts.
    if (enabled && isDown()) {
        QColor overlay = colors_.primary;
        overlay.setAlphaF(0.035f);
        painter.fillRect(area, overlay);
    }
}

WelcomeStartButton::WelcomeStartButton(QWidget* parent)
    : QAbstractButton(parent), colors_(WelcomeColors::of(ColorScheme::light)) {
    setFixedSize(116, 36);
    setCursor(Qt::PointingHandCursor);
}

void WelcomeStartButton::setColors(const WelcomeColors& colors) {
    colors_ = colors;
    update();
}

// Limits clicks to the rounded shape: the centre (58, 18) hits, while the corner (0, 0) lies
// outside the curve and misses. The rectangle and radius must match those in paintEvent(), or the
// clickable area would differ from the drawn one.
bool WelcomeStartButton::hitButton(const QPoint& position) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    return shape.contains(QPointF(position));
}

void WelcomeStartButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, colors_.startFill);
    if (isDown()) {
        QColor pressed = colors_.accent;
        pressed.setAlphaF(0.1f);
        painter.fillPath(shape, pressed);
    }
    // No brush is set, so drawPath() strokes only the outline and leaves the fill and the pressed
    // tint visible.
    if (hasFocus()) {
        QPen ring(colors_.accent, 1.5);
        painter.setPen(ring);
        painter.drawPath(shape);
    }
    painter.setPen(colors_.accent);
    painter.setFont(welcomeFont(14, QFont::Medium));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace quillon
