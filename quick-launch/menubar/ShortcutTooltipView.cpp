/*
 * Builds a tooltip widget whose size is settled once, in the constructor: the text is split, the
 * labels are made and measured, and the geometry is fixed from those measurements. Afterwards only
 * colours change. The widget paints just the background and border, while the child labels draw
 * the text over them.
 */
#include "quick-launch/menubar/ShortcutTooltipView.h"

#include <QApplication>
#include <QPainter>
#include <cmath>

#include "quick-launch/menubar/ShortcutTooltipText.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

namespace {

// Starts from the label's current palette so that only the text colour changes and the other roles
// are kept.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The parent owns the label through Qt's object tree, so the view keeps plain pointers and never
// deletes them.
QLabel* makeLabel(const QString& text, int pixels, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
    setTextColor(label, color);
    return label;
}

double naturalWidth(const QLabel* label) {
    return QFontMetricsF(label->font()).horizontalAdvance(label->text());
}

// The label's text cut in the middle to `width`, one line.
void fitOneLine(QLabel* label, double width) {
    label->setWordWrap(false);
    // The shortened text replaces the label's own, so any measuring of the natural width has to
    // come before this call.
    label->setText(QFontMetricsF(label->font()).elidedText(label->text(), Qt::ElideMiddle, width));
}

double wrappedHeight(const QLabel* label, double width) {
    // The rectangle is given a very large height so that only the width constrains the layout; the
    // height returned is then what the wrapped text takes up.
    return QFontMetricsF(label->font())
        .boundingRect(QRectF(0, 0, width, 100000), Qt::TextWrapAnywhere, label->text())
        .height();
}

}  // namespace

ShortcutTooltipView::ShortcutTooltipView(const QString& text, double maximumWidth, bool wrapsText, ColorScheme scheme,
                                         QWidget* parent)
    : QWidget(parent), scheme_(scheme) {
    setObjectName(QStringLiteral("shortcut-tooltip"));
    const SystemColors& colors = SystemColors::of(scheme);
    const ShortcutTooltipText parts = ShortcutTooltipText::split(text);
    title_ = makeLabel(parts.title, 13, colors.label, this);
    if (parts.detail) detail_ = makeLabel(*parts.detail, 11, colors.secondaryLabel, this);

    double widest = naturalWidth(title_);
    if (detail_) widest = std::max(widest, naturalWidth(detail_));
    // Rounding down gives a whole pixel width without exceeding the limit: a long line offered
    // 200.7 gets 200, leaving 180 for the labels.
    const double width = std::floor(ShortcutTooltipText::width(widest, maximumWidth));
    const double inner = width - ShortcutTooltipText::horizontalPadding;

    double titleHeight = 0;
    double detailHeight = 0;
    if (wrapsText) {
        title_->setWordWrap(true);
        titleHeight = std::ceil(wrappedHeight(title_, inner));
        if (detail_) {
            detail_->setWordWrap(true);
            detailHeight = std::ceil(wrappedHeight(detail_, inner));
        }
    } else {
        fitOneLine(title_, inner);
        titleHeight = std::ceil(QFontMetricsF(title_->font()).height());
        if (detail_) {
            fitOneLine(detail_, inner);
            detailHeight = std::ceil(QFontMetricsF(detail_->font()).height());
        }
    }
    // The 12 is the 6 above and the 6 below, and 3 separates the lines. A title of 16 and a detail
    // of 14 give 45; the detail then starts at 45 - 6 - 14 = 25, 3 below the title's end at 22.
    const double height = 12 + titleHeight + (detail_ ? 3 + detailHeight : 0);
    // Laid out top-down: the title 6 below the top, the detail 6 above the bottom.
    title_->setGeometry(10, 6, int(inner), int(titleHeight));
    if (detail_) detail_->setGeometry(10, int(height - 6 - detailHeight), int(inner), int(detailHeight));
    setFixedSize(int(width), int(height));
    setToolTip(QString());
    // Holds the whole text, including what the one-line mode cut out of the labels.
    setAccessibleDescription(text);
}

void ShortcutTooltipView::setColorScheme(ColorScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    const SystemColors& colors = SystemColors::of(scheme);
    // Each label carries its own palette, so repainting this widget alone would leave the text in
    // the old colours.
    setTextColor(title_, colors.label);
    if (detail_) setTextColor(detail_, colors.secondaryLabel);
    update();
}

void ShortcutTooltipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const SystemColors& colors = SystemColors::of(scheme_);
    const QColor background = scheme_ == ColorScheme::dark ? QColor(40, 40, 40) : QColor(250, 250, 250);
    painter.setPen(QPen(colors.separator, 0.5));
    painter.setBrush(background);
    // The inset is half the pen's width of 0.5, which keeps the whole stroke inside the widget
    // instead of clipping its outer half.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 6, 6);
}

}  // namespace quillon
