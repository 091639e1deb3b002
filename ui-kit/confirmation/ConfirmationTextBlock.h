#pragma once
// A block of text that wraps to as many lines as it needs at its width (never cut),
// in one font and one of the confirmation's colours, with extra space between
// lines. Its height for a width is known before it is drawn. Each line is as tall as
// the fonts it is drawn in: a line that quotes Latin text beside Chinese takes the
// Chinese fallback font's taller ascent and descent, so every glyph, descenders
// included, is drawn whole.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include "ui-kit/confirmation/ConfirmationStyle.h"

namespace quillon {

class ConfirmationTextBlock final : public QWidget {
    Q_OBJECT

public:
    ConfirmationTextBlock(QFont font, double lineSpacing, QColor ConfirmationStyle::*color,
                          QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    // The lines at `width` and the height they take.
    QStringList lines(double width) const;
    int heightFor(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where a line's glyphs reach above and below its baseline, over every font drawing it.
    struct LineExtent {
        double ascent = 0;
        double descent = 0;
    };
    LineExtent extentOf(const QString& line) const;
    double lineHeight(const LineExtent& extent) const;

    QString text_;
    QFont font_;
    double lineSpacing_;
    QColor ConfirmationStyle::*color_;
};

}  // namespace quillon
