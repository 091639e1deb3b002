#pragma once
// The compact button beside a running timer: a symbol ("play.fill",
// "pause.fill", "stop.fill", ...) and a word ("开始", "暂停", ...) in a 60 by 36
// target that is clickable everywhere. Next to large timer digits it can declare
// the bottom of its word's ink as its timerInkBottom guide, so the word sits on
// the digits' ink line; the play, pause and stop symbols then move down 1 point.
// Disabled, it draws in the disabled colour unless told to keep its colour.
#include <QAbstractButton>

#include "ui-kit/style/DynamicColor.h"
#include "ui-kit/style/TimerInkBottom.h"

namespace quillon {

// The fonts and colours owners use with the button.
class TimerActionStyle {
public:
    // The word's font: 14, medium.
    static const QFont& font();
    static DynamicColor primary();    // blue
    static DynamicColor secondary();  // the secondary text colour
};

// Where the parts of the button go, as a pure function of the measurements.
struct TimerActionLayout {
    static constexpr double width = 60;
    static constexpr double height = 36;
    static constexpr QSizeF symbolFrame{16, 18};
    static constexpr double spacing = 6;
    static constexpr double symbolPointSize = 13;

    QRectF symbolRect;
    QPointF titleBaseline;  // the left end of the word's baseline
    double timerInkBottom;  // the guide, from the top

    // How far the word's ink reaches below its baseline (glyph outlines, not
    // font metrics); 0 when it does not reach below.
    static double inkOffset(const QString& title, const QFont& font);
    // Whether `symbol` is one of those that move down with the ink line.
    static bool shiftsWithInkLine(const QString& symbol);
    static TimerActionLayout compute(double titleWidth, double ascent, double descent, double inkOffset,
                                     bool alignsTimerInkBottom, const QString& symbol);
};

class TimerActionButton : public QAbstractButton, public TimerInkBottomGuide {
    Q_OBJECT
public:
    TimerActionButton(const QString& title, const QString& symbol, const DynamicColor& color,
                      bool alignsTimerInkBottom, bool preservesColorWhenDisabled, QWidget* parent = nullptr);

    QString title() const { return text(); }
    void setTitle(const QString& title);
    QString symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    void setColor(const DynamicColor& color);
    bool alignsTimerInkBottom() const { return aligns_; }
    bool preservesColorWhenDisabled() const { return preserves_; }

    // The colour symbol and word are drawn in now.
    QColor currentColor() const;
    TimerActionLayout currentLayout() const;
    double timerInkBottom() const override;

    QSize sizeHint() const override { return {int(TimerActionLayout::width), int(TimerActionLayout::height)}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    DynamicColor color_;
    bool aligns_;
    bool preserves_;
};

}  // namespace quillon
