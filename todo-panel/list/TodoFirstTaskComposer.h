#pragma once
// The second step of the first-task screen: "添加待办", one large text field, the length
// message under it when the text is over 30 characters, the counter ("3/30"), a save
// button (blue only while the draft may be saved) and a cancel button at the bottom, and
// the keyboard hint. It draws what the panel's draft holds and forwards every intent:
// the field reports its text and composition, Return and the save button submit, Esc
// and the cancel button cancel. A click elsewhere in the panel saves a valid draft and
// leaves a blank one open.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "todo-panel/drafts/TodoFirstTaskEditor.h"
#include "todo-panel/drafts/TodoInputCoordinator.h"

class QAbstractButton;
class QLabel;

namespace quillon {

class CompositionEditorSession;
class DraftOutsideClickMonitor;
class EditorSaveClickPreparation;
class InputMethod;
class TodoDraftValidationFrame;
class TodoFirstTaskEditor;
class TodoIconButton;

class TodoFirstTaskComposer final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        // The callbacks of a new field (it speaks for the draft open when it is made).
        std::function<TodoTitleEditorCallbacks()> editorCallbacks;
        std::function<void()> cancel;
        std::function<bool()> isComposing;
        // What a click outside does, for the draft open when the field is made.
        std::function<std::function<void()>()> outsideClickAction;
    };

    // `actionContext` outlives queued outside clicks (the panel's controller).
    TodoFirstTaskComposer(Actions actions, CompositionEditorSession& session, QObject* actionContext,
                          QWidget* parent = nullptr);

    // A new draft opened: a new field takes the keyboard.
    void openEditor();
    // The draft's committed text (the counter), and the rules on its editing text.
    void display(const QString& draftText, bool canSave, bool exceedsLimit);

    TodoFirstTaskEditor* editor() const { return editor_; }
    TodoDraftValidationFrame* validation() const { return validation_; }
    TodoIconButton* saveButton() const { return save_; }
    TodoIconButton* cancelButton() const { return cancel_; }
    QLabel* counter() const { return counter_; }
    // Where pending compositions are committed (tests pass a fake input method).
    void setInputMethod(InputMethod* inputMethod);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshTexts();
    void relayout();

    Actions actions_;
    CompositionEditorSession& session_;
    QPointer<QObject> actionContext_;
    InputMethod* inputMethod_ = nullptr;
    QLabel* title_;
    TodoDraftValidationFrame* validation_;
    QPointer<TodoFirstTaskEditor> editor_;
    QLabel* counter_;
    TodoIconButton* save_;
    TodoIconButton* cancel_;
    EditorSaveClickPreparation* savePreparation_;
    QLabel* hint_;
    DraftOutsideClickMonitor* monitor_;
    QString text_;
    int count_ = 0;
    bool canSave_ = false;
};

}  // namespace quillon
