#pragma once
// Placed on an editor's save button: before the button sees a left mouse-down, the session
// commits a pending input-method composition, so the click saves what the user sees. It
// watches the presses of the button's window through an application event filter and never
// consumes them.
#include <QObject>
#include <QPointer>

class QWidget;

namespace quillon {

class CandidateSaveSession;

class EditorSaveClickPreparation final : public QObject {
    Q_OBJECT

public:
    // Lives as a child of `button`.
    EditorSaveClickPreparation(QWidget* button, CandidateSaveSession* session);
    ~EditorSaveClickPreparation() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> button_;
    QPointer<CandidateSaveSession> session_;
    bool enabled_ = true;
};

}  // namespace quillon
