/*
 * Replaces QLabel's own painting so that the ellipsis is worked out afresh from the current width
 * at each paint.
 */
#include "ui-kit/toast/PanelToastLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/toast/PanelToastGeometry.h"

namespace quillon {

PanelToastLabel::PanelToastLabel(QWidget* parent) : QLabel(parent) {
    setFont(fontOfPixelSize(PanelToastGeometry::fontSize));
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // Mouse events pass through to the widget beneath, so the label takes no clicks from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString PanelToastLabel::displayedText() const {
    return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, width());
}

// Rounded up so that a fractional font height is not clipped: 15.2 gives 16.
int PanelToastLabel::intrinsicHeight() const { return int(std::ceil(QFontMetricsF(font()).height())); }

void PanelToastLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(PanelEnvironment::of(this).colors().ink);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, displayedText());
}

}  // namespace quillon
