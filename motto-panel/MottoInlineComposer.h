#pragma once
// The row-shaped editor of a motto inside the list: in place of the row of the motto
// being edited, or at the end of its region for a new motto. Grip (shown only for an
// edit), the editor 252 wide and as tall as the draft's lines, the save and cancel
// buttons; under it the draft's message while there is one. It grows with the draft and
// asks the list to bring it into view whenever the draft or its message changes.
#include <QWidget>

#include "mottos/model/MottoRegion.h"
#include "motto-panel/MottoComposerParts.h"

namespace quillon {

class InputValidationMessage;
class MottoComposerButton;
class MottoPanelController;
class MottoTextEditor;
class PanelEditorVisibility;
class PanelSortGrip;

class MottoInlineComposer final : public QWidget {
    Q_OBJECT

public:
    MottoInlineComposer(MottoPanelController& controller, MottoRegion region, bool editing,
                        QWidget* parent = nullptr);

    MottoTextEditor* editor() const { return editor_; }
    MottoComposerButton* saveButton() const { return save_; }
    MottoComposerButton* cancelButton() const { return cancel_; }
    // The message line, while a message shows.
    InputValidationMessage* message() const { return message_; }
    PanelSortGrip* grip() const { return grip_; }
    double editorHeight() const { return editorHeight_; }

    QSize sizeHint() const override;

private:
    void refresh();
    void layOut();

    MottoPanelController& controller_;
    MottoRegion region_;
    bool editing_;
    MottoRowMetrics metrics_;
    double editorHeight_ = 0;
    PanelSortGrip* grip_;
    MottoTextEditor* editor_;
    MottoComposerButton* save_;
    MottoComposerButton* cancel_;
    InputValidationMessage* message_ = nullptr;
    PanelEditorVisibility* visibility_;
};

}  // namespace quillon
