/*
 * Draws a section's title and optional detail on one row. The detail is measured and drawn first,
 * and the title gets the width that is left, shortened if needed. Colours are looked up at each
 * paint.
 */
#include "ui-kit/sections/PanelDisplaySectionHeading.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/sections/PanelSectionGeometry.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {
constexpr double kSpacing = 8;
}

PanelDisplaySectionHeading::PanelDisplaySectionHeading(const QString& title, std::optional<QString> detail,
                                                       QWidget* parent)
    : QWidget(parent), title_(title), detail_(std::move(detail)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(PanelSectionGeometry::headingHeight()));
    setAccessibleName(title_);
}

QFont PanelDisplaySectionHeading::titleFont() { return fontOfPixelSize(14, QFont::Medium); }
QFont PanelDisplaySectionHeading::detailFont() { return fontOfPixelSize(12); }

void PanelDisplaySectionHeading::setDetail(std::optional<QString> detail) {
    // A new detail alters the wanted width as well as the picture, so both the layout and the
    // paint are told.
    detail_ = std::move(detail);
    updateGeometry();
    update();
}

QSize PanelDisplaySectionHeading::sizeHint() const {
    double width = 2 * PanelSectionGeometry::horizontalPadding + QFontMetricsF(titleFont()).horizontalAdvance(title_);
    // The gap counts only when there is a detail; one that is present but empty still brings it.
    if (detail_) width += kSpacing + QFontMetricsF(detailFont()).horizontalAdvance(*detail_);
    return {int(std::ceil(width)), int(PanelSectionGeometry::headingHeight())};
}

// Leaves the title out, so that a layout may make the heading narrower than its text; painting
// then elides the title.
QSize PanelDisplaySectionHeading::minimumSizeHint() const {
    return {int(2 * PanelSectionGeometry::horizontalPadding), int(PanelSectionGeometry::headingHeight())};
}

void PanelDisplaySectionHeading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(PanelEnvironment::of(this).colors().secondary);
    const double padding = PanelSectionGeometry::horizontalPadding;
    // The text is centred in the top 18 points; the rest of the widget's 26 is space below.
    const QRectF row(padding, 0, width() - 2 * padding, PanelSectionGeometry::headingRowHeight);
    double detailWidth = 0;
    if (detail_) {
        painter.setFont(detailFont());
        detailWidth = QFontMetricsF(detailFont()).horizontalAdvance(*detail_);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, *detail_);
    }
    painter.setFont(titleFont());
    // At a width of 300 the row is 252 wide; a detail 60 wide leaves the title 252 - 68 = 184.
    const QRectF titleRow = row.adjusted(0, 0, detail_ ? -(detailWidth + kSpacing) : 0, 0);
    const QString title = QFontMetricsF(titleFont()).elidedText(title_, Qt::ElideRight, titleRow.width());
    painter.drawText(titleRow, Qt::AlignLeft | Qt::AlignVCenter, title);
}

}  // namespace quillon
