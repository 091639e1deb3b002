#pragma once
// The composer that fills the motto panel while the first motto is written (or the
// only draft is open with no active motto): a title, the two-line editor, a reserved
// message line, the character counter with the save and cancel buttons, and the
// keyboard hint. Padded 24 at the sides and top and 28 at the bottom.
#include <QLabel>
#include <QWidget>

namespace quillon {

class InputValidationMessage;
class MottoComposerButton;
class MottoPanelController;
class MottoTextEditor;


class MottoFocusedComposer final : public QWidget {
    Q_OBJECT

public:
    explicit MottoFocusedComposer(MottoPanelController& controller, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    MottoTextEditor* editor() const { return editor_; }
    InputValidationMessage* message() const { return message_; }
    QLabel* counter() const { return counter_; }
    QLabel* hint() const { return hint_; }
    MottoComposerButton* saveButton() const { return save_; }
    MottoComposerButton* cancelButton() const { return cancel_; }

private:
    void refresh();

    MottoPanelController& controller_;
    QLabel* title_;
    MottoTextEditor* editor_;
    InputValidationMessage* message_;
    QLabel* counter_;
    QLabel* hint_;
    MottoComposerButton* save_;
    MottoComposerButton* cancel_;
};

}  // namespace quillon
