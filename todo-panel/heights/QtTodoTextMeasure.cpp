/*
 * Answers the height model's questions about text, keeping each width, head width and line count
 * under a key made of the text and the style values it depends on. The three cached questions take
 * the same path: drop answers that no longer hold, look up, measure on a miss, make room, insert.
 * The tables change inside const methods and have no lock. Callers get copies, so clearing the
 * tables does not affect answers already returned.
 */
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

// Equal questions must hash equally or the lookup misses. The defaulted == treats -0 and +0 as
// equal although their bits differ, so each double is normalised first.
size_t qHash(const QtTodoTextMeasure::WidthQuestion& question, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, question.text);
    seed = combine(seed, question.fontSize + 0.0);  // -0 and +0 hash alike
    return combine(seed, question.weight);
}

size_t qHash(const QtTodoTextMeasure::LinesQuestion& question, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, question.text);
    seed = combine(seed, question.width + 0.0);
    seed = combine(seed, question.fontSize + 0.0);
    seed = combine(seed, question.weight);
    seed = combine(seed, question.lineHeight + 0.0);
    // A question without an exclusion adds nothing to the hash; == still tells it from one with an
    // empty rectangle.
    if (question.exclusion) {
        seed = combine(seed, question.exclusion->x() + 0.0);
        seed = combine(seed, question.exclusion->y() + 0.0);
        seed = combine(seed, question.exclusion->width() + 0.0);
        seed = combine(seed, question.exclusion->height() + 0.0);
    }
    return combine(seed, question.lineLimit);
}

void QtTodoTextMeasure::makeRoom(qsizetype units) const {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Reaching the bound exactly is allowed. With 4194300 units kept, 10 more would pass 4194304,
    // so everything is cleared and the count restarts at 10. One text longer than the bound is
    // still inserted, and the next call clears it.
    if (system != keptFor_ || keptUnits_ + units > kMostKeptTextUnits) {
        widths_.clear();
        heads_.clear();
        lines_.clear();
        keptUnits_ = 0;
        keptFor_ = system;
    }
    // Counts the text once per kept answer, so the same title asked about at two widths counts
    // twice.
    keptUnits_ += units;
}

double QtTodoTextMeasure::width(const QString& text, const TodoTextStyle& style) const {
    // Asks for no room, but must precede the lookup: it drops answers measured in a former system
    // font.
    makeRoom(0);
    WidthQuestion question{text, style.fontSize, int(style.weight)};
    if (const auto kept = widths_.constFind(question); kept != widths_.cend()) return *kept;
    const double measured = TextLayout::width(text, fontOf(style));
    // Called before the insertion, so that a clearing does not take the new answer with it.
    makeRoom(text.size());
    widths_.insert(std::move(question), measured);
    return measured;
}

double QtTodoTextMeasure::overflowingHeadWidth(const QString& text, double room, const TodoTextStyle& style) const {
    makeRoom(0);
    // The room takes the width's place; line height, exclusion and line limit play no part here
    // and get fixed values.
    LinesQuestion question{text, room, style.fontSize, int(style.weight), 0, std::nullopt, 0};
    if (const auto kept = heads_.constFind(question); kept != heads_.cend()) return *kept;
    // The qualified name runs the base class's computation; without it this method would call
    // itself endlessly.
    const double measured = TodoTextMeasure::overflowingHeadWidth(text, room, style);
    makeRoom(text.size());
    heads_.insert(std::move(question), measured);
    return measured;
}

TodoTextMeasure::Lines QtTodoTextMeasure::lines(const QString& text, double width, const TodoTextStyle& style,
                                                const std::optional<QRectF>& exclusion, int lineLimit) const {
    makeRoom(0);
    LinesQuestion question{text, width, style.fontSize, int(style.weight), style.lineHeight, exclusion, lineLimit};
    if (const auto kept = lines_.constFind(question); kept != lines_.cend()) return *kept;
    const Lines measured = linesOf(text, width, style, exclusion, lineLimit);
    makeRoom(text.size());
    lines_.insert(std::move(question), measured);
    return measured;
}

TodoTextMeasure::Lines QtTodoTextMeasure::linesOf(const QString& text, double width, const TodoTextStyle& style,
                                                  const std::optional<QRectF>& exclusion, int lineLimit) {
    TextAttributes attributes;
    attributes.font = fontOf(style);
    // A line height of 0 leaves the paragraph style at its default.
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
    // Built on first use; all callers of shared() draw on the same kept answers.
    static const QtTodoTextMeasure measure;
    return measure;
}

}  // namespace quillon
