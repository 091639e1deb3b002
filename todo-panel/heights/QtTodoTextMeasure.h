#pragma once
// The panel's text measurement on the shared, memoised TextLayout of the
// interface kit, in the system font. GUI thread only.
#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon {

class QtTodoTextMeasure final : public TodoTextMeasure {
public:
    double width(const QString& text, const TodoTextStyle& style) const override;
    Lines lines(const QString& text, double width, const TodoTextStyle& style,
                const std::optional<QRectF>& exclusion, int lineLimit) const override;
    double naturalLineHeight(double fontSize) const override;

    // The system font of `style`'s size and weight.
    static QFont fontOf(const TodoTextStyle& style);
    static const QtTodoTextMeasure& shared();
};

}  // namespace quillon
