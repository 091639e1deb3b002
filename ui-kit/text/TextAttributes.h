#pragma once
// The attributes of a run of panel text, as measured by TextLayout and applied by the
// inline editors: a font, an optional paragraph style and an optional colour.
#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <optional>

namespace quillon {

// Line metrics of a paragraph. Heights of 0 leave the font's own line height in force.
// Lines always wrap at word boundaries, and a word wider than the line is broken anywhere.
struct ParagraphStyle {
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double lineSpacing = 0;  // extra space below every line but the last

    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

struct TextAttributes {
    std::optional<QFont> font;
    std::optional<ParagraphStyle> paragraph;
    std::optional<QColor> foreground;

    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

// The font of `attributes`, or the application font when none is given.
QFont fontOf(const TextAttributes& attributes);

// Height of one line of `font` under `paragraph`: the font's ascent + descent + leading,
// raised to the minimum and lowered to the maximum line height where those are set.
double lineHeightOf(const QFont& font, const std::optional<ParagraphStyle>& paragraph);

// Character format carrying the font and, when given, the colour of `attributes`.
QTextCharFormat charFormatOf(const TextAttributes& attributes);

// Size of `font` in device-independent pixels, however it was set.
double pixelSizeOf(const QFont& font);

}  // namespace quillon
