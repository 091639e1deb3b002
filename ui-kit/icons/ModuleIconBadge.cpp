/*
 * Paints a module's badge in layers from back to front: shadow, gradient plate, inner border,
 * white glyph. The static painting function takes everything it needs as arguments, so it also
 * works without a widget; the widget adds only a fixed size, centring and the colour scheme of its
 * environment. Radius and glyph size both follow from the side, so the badge keeps its proportions
 * at any size.
 */
#include "ui-kit/icons/ModuleIconBadge.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "ui-kit/icons/GlyphPainting.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/icons/QuillonIconView.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

ModuleIconBadge::ModuleIconBadge(SettingsModule module, double size, QWidget* parent)
    : QWidget(parent), module_(module), size_(size) {
    setFixedSize(sizeHint());
}

QSize ModuleIconBadge::sizeHint() const {
    // Rounded up so a fractional badge fits: a size of 22.5 gives a 23-point widget.
    const int side = int(std::ceil(size_));
    return {side, side};
}

QColor ModuleIconBadge::moduleColor(SettingsModule module, ColorScheme scheme) {
    const SystemColors& colors = SystemColors::of(scheme);
    switch (module) {
    case SettingsModule::todo: return colors.blue;
    case SettingsModule::pomodoro: return colors.orange;
    case SettingsModule::motto: return colors.purple;
    case SettingsModule::quickLaunch: return colors.green;
    case SettingsModule::systemStatus: return colors.cyan;
    case SettingsModule::general:
    case SettingsModule::menuBar:
    case SettingsModule::about: return colors.gray;
    }
    return colors.gray;
}

void ModuleIconBadge::paintBadge(QPainter& painter, SettingsModule module, const QRectF& rect, ColorScheme scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double side = std::min(rect.width(), rect.height());
    const double radius = cornerRadius(side);
    GlyphPath plate;
    plate.addRoundedRect(rect, radius);

    // Drawn first so the plate covers all but the strip that shows 1 point lower. Alpha 31 of 255
    // is about 12 percent black.
    fillGlyph(painter, plate.transformed(QTransform::fromTranslate(0, 1)), QColor(0, 0, 0, 31));

    // The colour's own gradient: a little lighter at the top.
    const QColor color = moduleColor(module, scheme);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    // 112 means 12 percent brighter than the module colour.
    gradient.setColorAt(0, color.lighter(112));
    gradient.setColorAt(1, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(plate.toPainterPath());

    // The inner border: a 1-point line just inside the plate.
    GlyphPath border;
    // The inset of half the line width puts the 1-point stroke wholly inside the plate. The radius
    // shrinks by the same 0.5 so both corners share a centre.
    border.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), std::max(0.0, radius - 0.5));
    strokeGlyph(painter, border, 1, QColor(255, 255, 255, 46));

    // A side of 20 gives a glyph of 16, leaving 2 on each side.
    const double glyph = glyphSize(side);
    const QRectF glyphRect(rect.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph));
    QuillonIconView::paintGlyph(painter, QuillonIcons::forModule(module), glyphRect,
                                QuillonIcons::viewStrokeWidth(glyph, std::nullopt), Qt::white);
    painter.restore();
}

void ModuleIconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = size_;
    // Centres the exact size in the rounded-up widget: 22.5 in 23 leaves 0.25 on each side.
    paintBadge(painter, module_, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
               PanelEnvironment::of(this).scheme);
}

}  // namespace quillon
