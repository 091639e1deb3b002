#pragma once
// Hosts a draft editor and, while the draft is over the length limit, the one-line red
// message under it ("最多 30 字，请精简后保存"), 4 px below the editor and 14 px high,
// aligned with the editor's left edge. The message comes and goes without animation;
// the rows add the same 18 px to their heights while it shows.
#include <QPointer>
#include <QWidget>

namespace quillon {

class InputValidationMessage;

class TodoDraftValidationFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kMessageGap = 4;
    static constexpr double kMessageHeight = 14;
    // The height the message adds under an editor.
    static constexpr double kAllowance = kMessageGap + kMessageHeight;

    explicit TodoDraftValidationFrame(QWidget* parent = nullptr);

    // Places `editor` (reparented to this frame) at the top-left corner.
    void setEditor(QWidget* editor);
    QWidget* editor() const { return editor_; }
    void setInvalid(bool invalid);
    bool isInvalid() const { return invalid_; }
    InputValidationMessage* message() const { return message_; }
    // Lays the editor and the message out for `width`.
    void relayout(double width);

private:
    QPointer<QWidget> editor_;
    InputValidationMessage* message_;
    bool invalid_ = false;
    double width_ = 0;
};

}  // namespace quillon
