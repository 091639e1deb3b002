#pragma once
// Text measurement with fixed advances, so height tests give the same numbers on
// every machine: every user-perceived character is `advance × font size` wide,
// lines break between any two characters, a line feed ends a line, and the
// natural line height of a font is 1.2 × its size.
#include <QStringList>
#include <QTextBoundaryFinder>
#include <cmath>

#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon::testing {

class FakeTextMeasure final : public TodoTextMeasure {
public:
    explicit FakeTextMeasure(double advance = 1.0) : advance_(advance) {}

    double width(const QString& text, const TodoTextStyle& style) const override {
        return characters(text) * advance_ * style.fontSize;
    }

    Lines lines(const QString& text, double width, const TodoTextStyle& style,
                const std::optional<QRectF>& exclusion, int lineLimit = 0) const override {
        Lines result;
        if (text.isEmpty()) return {0, true};
        const double glyph = advance_ * style.fontSize;
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (qsizetype index = 0; index < paragraphs.size(); ++index) {
            const QString& paragraph = paragraphs[index];
            if (paragraph.isEmpty()) {
                if (index + 1 < paragraphs.size()) ++result.count;  // an empty line between breaks
                continue;
            }
            double remaining = characters(paragraph);
            bool first = result.count == 0;
            while (remaining > 0) {
                const double lineWidth = first && exclusion ? width - exclusion->width() : width;
                const double fits = std::max(1.0, std::floor(lineWidth / glyph));
                remaining -= fits;
                ++result.count;
                first = false;
            }
        }
        result.trailingCaretLine = text.endsWith(QLatin1Char('\n'));
        if (lineLimit > 0 && result.count > lineLimit) result = {lineLimit, false};
        return result;
    }

    double naturalLineHeight(double fontSize) const override { return fontSize * 1.2; }

    static double characters(const QString& text) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        double count = 0;
        while (finder.toNextBoundary() != -1) ++count;
        return count;
    }

private:
    double advance_;
};

}  // namespace quillon::testing
