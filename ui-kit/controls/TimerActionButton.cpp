/*
 * A fixed-size button with a symbol and a title side by side, centred as one row.
 * TimerActionLayout does the geometry from plain numbers; paintEvent and timerInkBottom() both go
 * through currentLayout(), so the line reported to the owner matches what is drawn. Layout and
 * colour are computed afresh each time, so the setters just store a value and ask for a repaint.
 */
#include "ui-kit/controls/TimerActionButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"

namespace quillon {

const QFont& TimerActionStyle::font() {
    static const QFont font = fontOfPixelSize(14, QFont::Medium);
    return font;
}

DynamicColor TimerActionStyle::primary() { return DynamicColor::named(&VisualPalette::blue); }
DynamicColor TimerActionStyle::secondary() { return DynamicColor::named(&VisualPalette::secondary); }

double TimerActionLayout::inkOffset(const QString& title, const QFont& font) {
    // A title without ink, be it empty or just spaces, has no outline to measure and counts as
    // ending on the baseline.
    if (title.isEmpty()) return 0;
    QPainterPath outline;
    outline.addText(QPointF(0, 0), font, title);
    if (outline.isEmpty()) return 0;
    // y grows downward: the ink's lowest point below the baseline is the bottom of the outline.
    return std::max(0.0, outline.boundingRect().bottom());
}

bool TimerActionLayout::shiftsWithInkLine(const QString& symbol) {
    return symbol == QLatin1String("play.fill") || symbol == QLatin1String("pause.fill") ||
           symbol == QLatin1String("stop.fill");
}

TimerActionLayout TimerActionLayout::compute(double titleWidth, double ascent, double descent, double inkOffset,
                                             bool alignsTimerInkBottom, const QString& symbol) {
    TimerActionLayout layout;
    const double textHeight = ascent + descent;
    const double rowWidth = symbolFrame.width() + spacing + titleWidth;
    const double x = (width - rowWidth) / 2;
    // The shift lowers these symbols by 1 point and leaves the title alone, so it has no effect on
    // timerInkBottom.
    const double shift = alignsTimerInkBottom && shiftsWithInkLine(symbol) ? 1 : 0;
    layout.symbolRect = QRectF(QPointF(x, (height - symbolFrame.height()) / 2 + shift), symbolFrame);
    const double textTop = (height - textHeight) / 2;
    layout.titleBaseline = QPointF(x + symbolFrame.width() + spacing, textTop + ascent);
    // With the baseline at y = 20 and ink reaching 3 below it, the result is 23. Without alignment
    // it is the button's bottom edge.
    layout.timerInkBottom = alignsTimerInkBottom ? layout.titleBaseline.y() + inkOffset : height;
    return layout;
}

TimerActionButton::TimerActionButton(const QString& title, const QString& symbol, const DynamicColor& color,
                                     bool alignsTimerInkBottom, bool preservesColorWhenDisabled, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), color_(color), aligns_(alignsTimerInkBottom),
      preserves_(preservesColorWhenDisabled) {
    setFixedSize(int(TimerActionLayout::width), int(TimerActionLayout::height));
    // Tab reaches the button, but a mouse click does not take the focus from elsewhere.
    setFocusPolicy(Qt::TabFocus);
    setTitle(title);
}

void TimerActionButton::setTitle(const QString& title) {
    setText(title);
    // Titles should change through here: setText alone would leave the old accessible name in
    // place.
    setAccessibleName(title);
    update();
}

void TimerActionButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

void TimerActionButton::setColor(const DynamicColor& color) {
    color_ = color;
    update();
}

QColor TimerActionButton::currentColor() const {
    // The scheme decides how color_ resolves, and the surface is what the contrast is measured
    // against, so both come from the same environment.
    const PanelEnvironment environment = PanelEnvironment::of(this);
    // The named colour, deepened (Light) or brightened (Dark) where its words would not read on the panel.
    if (isEnabled() || preserves_) return legibleInk(color_.resolved(environment.scheme), environment.colors().surface, kSmallTextRatio);
    return environment.colors().disabled;
}

TimerActionLayout TimerActionButton::currentLayout() const {
    const QFont& font = TimerActionStyle::font();
    const QFontMetricsF metrics(font);
    // compute() ignores the ink offset when the button is not aligned, so the outline is not built
    // then.
    const double ink = aligns_ ? TimerActionLayout::inkOffset(text(), font) : 0;
    return TimerActionLayout::compute(metrics.horizontalAdvance(text()), metrics.ascent(), metrics.descent(), ink,
                                      aligns_, symbol_);
}

double TimerActionButton::timerInkBottom() const { return currentLayout().timerInkBottom; }

void TimerActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const TimerActionLayout layout = currentLayout();
    const QColor color = currentColor();
    // If there is no image for the symbol, the title is still drawn, and in the same place.
    if (auto symbol = SystemSymbols::image(symbol_, TimerActionLayout::symbolPointSize, SymbolWeight::medium)) {
        const QSizeF size = symbol->size();
        const QPointF center = layout.symbolRect.center();
        // The symbol keeps its own size and is centred on its frame, not scaled to it, so symbols
        // of different proportions share one centre.
        symbol->paint(painter, QRectF(center - QPointF(size.width() / 2, size.height() / 2), size), color);
    }
    painter.setFont(TimerActionStyle::font());
    painter.setPen(color);
    painter.drawText(layout.titleBaseline, text());
}

}  // namespace quillon
