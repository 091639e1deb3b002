/*
 * Draws a flat icon button whose play or stop state is set from outside; a click does not change
 * it here. The state picks the symbol name, which each paint resolves again, so a change needs
 * only a repaint.
 */
#include "ui-kit/music/MusicPreviewButton.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

constexpr double symbolSize = 17;

}  // namespace

MusicPreviewButton::MusicPreviewButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void MusicPreviewButton::setShowsStop(bool stop) {
    if (stop == showsStop_) return;
    showsStop_ = stop;
    update();
}

QString MusicPreviewButton::symbolName() const {
    return showsStop_ ? QStringLiteral("stop.circle") : QStringLiteral("play.circle");
}

QSize MusicPreviewButton::sizeHint() const {
    // Rounds up, then adds one pixel on each side: an image side of 20.4 gives 21 + 2 = 23.
    const int side = int(std::ceil(SystemSymbols::imageSide(symbolSize))) + 2;
    return {side, side};
}

void MusicPreviewButton::paintEvent(QPaintEvent*) {
    const auto image = SystemSymbols::image(symbolName(), symbolSize, SymbolWeight::regular);
    if (!image) return;
    QPainter painter(this);
    const auto& colors = PanelEnvironment::of(this).colors();
    QColor ink = isEnabled() ? colors.secondary : colors.disabled;
    // The pressed look scales the current alpha, so a translucent ink of 0.5 becomes 0.3.
    if (isDown()) ink.setAlphaF(ink.alphaF() * 0.6f);
    const QSizeF size = image->size();
    image->paint(painter, QRectF(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size), ink);
    if (hasFocus()) {
        QColor ring = colors.blue;
        ring.setAlphaF(0.5f);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(ring, 2));
        // A pen 2 wide reaches 1 beyond its path, so the inset of 1 keeps the ring inside the
        // widget.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

}  // namespace quillon
