/*
 * Paints four kinds of button by hand on top of QAbstractButton, which supplies the clicks, the
 * pressed state and the enabled state. Apart from the text button, which holds a colour set by its
 * owner, they look up the panel's environment in each paint, so a repaint picks up its current
 * colours. Symbols are fetched at paint time too, and a missing one leaves just that drawing out.
 */
#include "reminders/editor/ReminderEditorButtons.h"

#include <QPainter>
#include <QPainterPath>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr int kPushPadding = 12;

// Scales the colour's own alpha instead of replacing it, so a translucent colour stays in
// proportion: 0.5 becomes 0.2 when disabled.
QColor faded(QColor color, bool enabled) {
    if (!enabled) color.setAlphaF(color.alphaF() * 0.4f);
    return color;
}

}  // namespace

// --- ReminderTextButton ---------------------------------------------------------------

ReminderTextButton::ReminderTextButton(const QString& text, double fontSize, QWidget* parent)
    : QAbstractButton(parent) {
    setText(text);
    setFont(fontOfPixelSize(fontSize));
    setCursor(Qt::PointingHandCursor);
}

void ReminderTextButton::setColor(const QColor& color) {
    color_ = color;
    // The colour is used only in paintEvent, so nothing changes on screen without this repaint
    // request.
    update();
}

QSize ReminderTextButton::sizeHint() const {
    // The height is the push button's, so both kinds share one row height; the 4 extra pixels
    // leave a little room around the text.
    return {fontMetrics().horizontalAdvance(text()) + 4, ReminderPushButton::kHeight};
}

void ReminderTextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(faded(color_, isEnabled()));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// --- ReminderPushButton ---------------------------------------------------------------

ReminderPushButton::ReminderPushButton(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), look_(look) {
    setText(text);
    setFont(fontOfPixelSize(13));
    // The button can be reached with Tab, but a mouse click does not move the keyboard focus to
    // it.
    setFocusPolicy(Qt::TabFocus);
}

QSize ReminderPushButton::sizeHint() const {
    // The padding counts on both sides and 60 is the least width: a text 30 wide would need 54 and
    // gets 60, one 50 wide gets 74.
    return {std::max(fontMetrics().horizontalAdvance(text()) + 2 * kPushPadding, 60), kHeight};
}

void ReminderPushButton::paintEvent(QPaintEvent*) {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel keeps the outline's stroke inside the widget. The further 2 pixels above and
    // below make the drawn shape 23 high in a 28 high button, while the full height still takes
    // clicks.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
    QColor fill;
    QColor ink;
    if (look_ == Look::prominent) {
        // When disabled, this look fades its fill and keeps the text white; the standard look does
        // the reverse, keeping its fill and fading the text.
        fill = faded(colors.blue, isEnabled());
        ink = Qt::white;
    } else {
        fill = SystemColors::of(environment.scheme).control;
        ink = faded(colors.ink, isEnabled());
    }
    // Darkening comes after the fill is chosen, so both looks show a press in the same way.
    if (isDown()) fill = fill.darker(112);
    painter.setPen(look_ == Look::standard ? QPen(colors.line, 0.5) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 6, 6);
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// --- ReminderSymbolButton -------------------------------------------------------------

ReminderSymbolButton::ReminderSymbolButton(const QString& symbol, double pointSize, const QString& accessibleName,
                                           QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), pointSize_(pointSize) {
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

void ReminderSymbolButton::paintEvent(QPaintEvent*) {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const QColor ink = isEnabled() ? environment.colors().ink : SystemColors::of(environment.scheme).tertiaryLabel;
    const std::optional<VectorImage> image = SystemSymbols::image(symbol_, pointSize_, SymbolWeight::regular);
    // Without an image nothing is drawn, but the button still works and keeps its accessible name
    // and tooltip.
    if (!image) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = SystemSymbols::imageSide(pointSize_);
    // The image is centred at its own side length, so the button's size affects only the click
    // area, not the symbol's size.
    const QRectF target(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    image->paint(painter, target, ink);
}

// --- ReminderCustomDateRow --------------------------------------------------------------

ReminderCustomDateRow::ReminderCustomDateRow(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("reminder-custom-date"));
    setText(text);
    setAccessibleName(text);
    setFont(fontOfPixelSize(13));
    setCursor(Qt::PointingHandCursor);
}

void ReminderCustomDateRow::paintEvent(QPaintEvent*) {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(environment.colors().ink);
    // The last 22 pixels are kept for the chevron, the same width as its cell below.
    painter.drawText(QRectF(rect()).adjusted(0, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    const std::optional<VectorImage> chevron = SystemSymbols::image(QStringLiteral("chevron.right"), 11,
                                                                    SymbolWeight::regular);
    if (!chevron) return;
    const double side = SystemSymbols::imageSide(11);
    // The cell is 30 high and centred in the row: a row 45 high puts its top at 7.5.
    const QRectF cell(width() - 22, (height() - 30) / 2.0, 22, 30);
    chevron->paint(painter, QRectF(cell.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                   environment.colors().secondary);
}

}  // namespace quillon
