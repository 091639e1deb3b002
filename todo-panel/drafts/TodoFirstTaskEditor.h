#pragma once
// The large text field of the first-task composer: a fixed 356 × 52 variant of the inline
// title editor, in the 19 px medium font on 26 px lines, with the placeholder
// "输入待办内容" on its first line. The caret starts at the end; the size never changes.
#include <QColor>

#include "todo-panel/drafts/TodoTitleTextView.h"

namespace quillon {

class TodoFirstTaskEditor final : public TodoTitleTextView {
    Q_OBJECT

public:
    static constexpr double kWidth = 356;
    static constexpr double kHeight = 52;
    static constexpr double kLineHeight = 26;
    static constexpr double kFontSize = 19;

    TodoFirstTaskEditor(TodoTitleEditorCallbacks callbacks, CompositionEditorSession* session, const QColor& textColor,
                        QWidget* parent = nullptr);

    // The font, line metrics and colour of the field's text.
    static TextAttributes attributes(const QColor& textColor);
};

}  // namespace quillon
