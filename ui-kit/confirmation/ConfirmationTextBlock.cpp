#include "ui-kit/confirmation/ConfirmationTextBlock.h"

#include <QPainter>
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

double ConfirmationTextBlock::lineHeight() const { return lineHeightOf(font_, std::nullopt); }

QStringList ConfirmationTextBlock::lines(double width) const {
    if (text_.isEmpty()) return {};
    TextAttributes attributes;
    attributes.font = font_;
    return TextLayout::fragments(text_, width, attributes).lines;
}

int ConfirmationTextBlock::heightFor(double width) const {
    const auto count = lines(width).size();
    if (count == 0) return 0;
    return int(std::ceil(count * lineHeight() + (count - 1) * lineSpacing_));
}

void ConfirmationTextBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(ConfirmationStyle::of(PanelEnvironment::of(this).scheme).*color_);
    double y = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QRectF(0, y, width(), lineHeight()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += lineHeight() + lineSpacing_;
    }
}

}  // namespace quillon
