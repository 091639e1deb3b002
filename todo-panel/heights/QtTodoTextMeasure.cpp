#include "todo-panel/heights/QtTodoTextMeasure.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>

#include "ui-kit/style/Units.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon {

QFont QtTodoTextMeasure::fontOf(const TodoTextStyle& style) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    setFontPixelSize(font, style.fontSize);
    font.setWeight(style.weight);
    return font;
}

double QtTodoTextMeasure::width(const QString& text, const TodoTextStyle& style) const {
    return TextLayout::width(text, fontOf(style));
}

TodoTextMeasure::Lines QtTodoTextMeasure::lines(const QString& text, double width, const TodoTextStyle& style,
                                                const std::optional<QRectF>& exclusion, int lineLimit) const {
    TextAttributes attributes;
    attributes.font = fontOf(style);
    if (style.lineHeight > 0) attributes.paragraph = ParagraphStyle{style.lineHeight, style.lineHeight, 0};
    QList<QPainterPath> exclusions;
    if (exclusion) {
        QPainterPath path;
        path.addRect(*exclusion);
        exclusions.append(path);
    }
    const TextLayout::Fragments fragments = TextLayout::fragments(text, width, attributes, exclusions, lineLimit);
    return {int(fragments.lines.size()), fragments.hasTrailingCaretLine};
}

double QtTodoTextMeasure::naturalLineHeight(double fontSize) const {
    const QFontMetricsF metrics(fontOf({fontSize, QFont::Normal, 0}));
    return metrics.ascent() + metrics.descent() + metrics.leading();
}

const QtTodoTextMeasure& QtTodoTextMeasure::shared() {
    static const QtTodoTextMeasure measure;
    return measure;
}

}  // namespace quillon
