#pragma once
// The one-line red message under an editor whose draft is invalid: the message
// verbatim in the 11-point system font. Placement is the caller's.
#include <QLabel>

namespace quillon {

class InputValidationMessage : public QLabel {
    Q_OBJECT
public:
    explicit InputValidationMessage(const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message) { setText(message); }
    QString message() const { return text(); }

protected:
    bool event(QEvent* event) override;

private:
    void refreshColor();
};

}  // namespace quillon
