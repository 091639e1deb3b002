#pragma once
// The bitmap of one line of motto text, drawn once per text, slot or scale change
// and then only moved and faded frame by frame. The text is black at full
// opacity and every separator between mottos takes the secondary label colour, so
// that, tinted as a template, the separators show fainter than the text. Text
// that does not fit ends in an ellipsis.
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

namespace quillon {

class MottoTextBitmap {
public:
    // `text` in `font` on a transparent bitmap of `size` points at `scale` pixels
    // per point (premultiplied ARGB, its device pixel ratio set). The line's bottom
    // edge is `bottomInset` above the bitmap's bottom when given, else the line is
    // centred. A null image for an empty size or a scale of 0 or less.
    static QImage draw(const QString& text, QSizeF size, double scale, const QFont& font,
                       std::optional<double> bottomInset);

    // How many bitmaps draw() has made in this process.
    static int drawCount();

    // The opacity the separators are drawn with (the secondary label's).
    static double separatorOpacity();
};

}  // namespace quillon
