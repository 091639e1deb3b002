#include "ui-kit/confirmation/ConfirmationTextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon {

ConfirmationTextBlock::ConfirmationTextBlock(QFont font, double lineSpacing, QColor ConfirmationStyle::*color,
                                             QWidget* parent)
    : QWidget(parent), font_(std::move(font)), lineSpacing_(lineSpacing), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ConfirmationTextBlock::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    QWidget::update();
}

ConfirmationTextBlock::LineExtent ConfirmationTextBlock::extentOf(const QString& line) const {
    const QFontMetricsF metrics(font_);
    LineExtent extent{metrics.ascent(), metrics.descent()};
    // The glyphs a fallback font draws (Han beside Latin) reach further than the block's font says.
    QTextLayout layout(line, font_);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    if (laid.isValid()) {
        laid.setLineWidth(1e6);
        extent.ascent = std::max(extent.ascent, double(laid.ascent()));
        extent.descent = std::max(extent.descent, double(laid.descent()));
    }
    layout.endLayout();
    return extent;
}

double ConfirmationTextBlock::lineHeight(const LineExtent& extent) const {
    // As tall as one line of the block's font at least, so a block reads evenly spaced.
    const double leading = std::max(0.0, QFontMetricsF(font_).leading());
    return std::max(lineHeightOf(font_, std::nullopt), extent.ascent + extent.descent + leading);
}

QStringList ConfirmationTextBlock::lines(double width) const {
    if (text_.isEmpty()) return {};
    TextAttributes attributes;
    attributes.font = font_;
    return TextLayout::fragments(text_, width, attributes).lines;
}

int ConfirmationTextBlock::heightFor(double width) const {
    const QStringList shown = lines(width);
    if (shown.isEmpty()) return 0;
    double height = double(shown.size() - 1) * lineSpacing_;
    for (const QString& line : shown) height += lineHeight(extentOf(line));
    return int(std::ceil(height));
}

void ConfirmationTextBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(ConfirmationStyle::of(PanelEnvironment::of(this).scheme).*color_);
    double y = 0;
    for (const QString& line : lines(width())) {
        // Drawn on its baseline, unclipped: a box one line high would cut the tails of g, j, p, q, y.
        const LineExtent extent = extentOf(line);
        const double height = lineHeight(extent);
        const double baseline = y + (height - extent.ascent - extent.descent) / 2 + extent.ascent;
        painter.drawText(QPointF(0, baseline), line);
        y += height + lineSpacing_;
    }
}

}  // namespace quillon
