#pragma once
// The text view under both to-do title editors: a CompositionTextView with a
// TodoInputCoordinator, a grey placeholder while it is empty and nothing is marked, a
// link to the panel's editor session, and a focus step that runs once after it is made
// (it takes the keyboard and puts the caret at a click point or at the end).
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <optional>

#include "todo-panel/drafts/TodoInputCoordinator.h"
#include "ui-kit/text/CompositionTextView.h"

namespace quillon {

class CompositionEditorSession;
class InputMethod;

class TodoTitleTextView : public CompositionTextView {
    Q_OBJECT

public:
    // The text is taken from `callbacks.text` at once. `session`, when given, is linked to
    // this view and its coordinator. The focus step is queued here.
    TodoTitleTextView(TodoTitleEditorCallbacks callbacks, const TextAttributes& attributes,
                      CompositionEditorSession* session, std::optional<QPointF> clickLocation,
                      QWidget* parent = nullptr);

    TodoInputCoordinator& coordinator() { return *coordinator_; }

    // The panel changed the bound text (opening a draft with a title, for instance): shown
    // unless a composition is in progress, which is never overwritten.
    void showBoundText(const QString& text);

    void setPlaceholder(const QString& text, const QRectF& area);
    QString placeholder() const { return placeholder_; }
    // True while the placeholder is drawn.
    bool showsPlaceholder() const;
    // Where a pending composition is committed before a save click (tests pass a fake).
    void setInputMethod(InputMethod* inputMethod);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFocus(std::optional<QPointF> clickLocation);

    TodoInputCoordinator* coordinator_;
    TextAttributes placeholderAttributes_;
    QString placeholder_;
    QRectF placeholderArea_;
};

}  // namespace quillon
