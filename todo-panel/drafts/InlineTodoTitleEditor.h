#pragma once
// The text field of every draft in the to-do list: the new-to-do and new-subtask rows and
// the rename editor laid over a title. Sized exactly to what the panel computed; while it
// edits the current to-do's title (`selected`) the first line keeps its last 27 px free
// for the menu-bar display icon. Return saves, Esc cancels, a Return that picks an
// input-method candidate saves nothing, and a title over 30 characters stays visible but
// is never submitted.
#include <QColor>
#include <QString>

#include "todo-panel/drafts/TodoTitleTextView.h"

namespace quillon {

struct InlineTodoTitleEditorStyle {
    double width = 0;
    double height = 0;
    double fontSize = 16;
    double lineHeight = 24;
    bool selected = false;
    QString placeholder;
    QColor textColor;  // the text colour (the label colour while `selected`)
    double lineSpacing = 0;

    friend bool operator==(const InlineTodoTitleEditorStyle&, const InlineTodoTitleEditorStyle&) = default;
};

class InlineTodoTitleEditor final : public TodoTitleTextView {
    Q_OBJECT

public:
    // Room kept free at the end of the first line of a selected title.
    static constexpr double kTrailingExclusion = 27;

    InlineTodoTitleEditor(const InlineTodoTitleEditorStyle& style, TodoTitleEditorCallbacks callbacks,
                          CompositionEditorSession* session, std::optional<QPointF> clickLocation,
                          QWidget* parent = nullptr);

    // The font, line metrics and colour of the editor's text.
    static TextAttributes attributes(const InlineTodoTitleEditorStyle& style);

    // The panel's latest size for the editor.
    void setEditorSize(double width, double height);
    const InlineTodoTitleEditorStyle& style() const { return style_; }

private:
    InlineTodoTitleEditorStyle style_;
};

}  // namespace quillon
