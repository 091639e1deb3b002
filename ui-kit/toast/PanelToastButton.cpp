#include "ui-kit/toast/PanelToastButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/toast/PanelToastGeometry.h"

namespace quillon {

PanelToastButton::PanelToastButton(QColor VisualPalette::*ink, std::optional<VectorImage> glyph, QWidget* parent)
    : QAbstractButton(parent), ink_(ink), glyph_(std::move(glyph)) {
    setFont(fontOfPixelSize(PanelToastGeometry::fontSize));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    connect(this, &QAbstractButton::clicked, this, &PanelToastButton::activate);
}

void PanelToastButton::activate() {
    // A copy: the callback may replace the button's description while it runs.
    if (const auto perform = perform_) perform();
}

QColor PanelToastButton::inkColor() const {
    // The named colour, moved just as far as it needs to read on the toast's plate.
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    // A glyph alone is drawn with hairline strokes, which need a deeper ink than words.
    return legibleInk(colors.*ink_, colors.surface, glyph_ && text().isEmpty() ? kHairlineGlyphRatio : kSmallTextRatio);
}

bool PanelToastButton::event(QEvent* event) {
    // Tab would otherwise move the focus before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress && advanceFocus_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool backwards = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            const auto advance = advanceFocus_;
            advance(backwards);
            event->accept();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void PanelToastButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    if (const auto changed = focusChanged_) changed();
}

void PanelToastButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    if (const auto changed = focusChanged_) changed();
}

void PanelToastButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = PanelEnvironment::of(this).colors();
    const QRectF bounds(rect());

    if (isDown()) {
        QColor fill = colors.ink;
        fill.setAlphaF(0.08f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(bounds, cornerRadius, cornerRadius);
    }

    const QColor ink = inkColor();
    if (glyph_) {
        const QSizeF size = glyph_->size();
        const QRectF target(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
        glyph_->paint(painter, target, ink);
    } else {
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

    if (hasFocus()) {
        // The ring stays inside the bounds: a child widget cannot draw beyond them.
        QColor ring = colors.blue;
        ring.setAlphaF(0.5f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), cornerRadius - 1, cornerRadius - 1);
    }
}

}  // namespace quillon
