/*
 * Measures the shortest head of a text that overflows the room, using the implementation's own
 * width() in one style throughout.
 */
#include "todo-panel/heights/TodoTextMeasure.h"

#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

double TodoTextMeasure::overflowingHeadWidth(const QString& text, double room, const TodoTextStyle& style) const {
    const auto widthOf = [&](const QString& head) { return width(head, style); };
    return widthOf(TextHeadFit::overflowingHead(text, room, widthOf));
}

}  // namespace quillon
