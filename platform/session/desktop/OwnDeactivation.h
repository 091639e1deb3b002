#pragma once
// Tells why the application stopped being active. On X11 closing the window that had the
// keyboard makes the app inactive too, a moment later (Qt waits for a focus that may still
// come): that is the app's own doing, not the user turning to another program, and a
// window shown meanwhile (a panel opened right after another one closed) must not be
// closed by it. Only a window of ours that is still shown losing the keyboard is the user
// turning elsewhere; before any window of ours had the keyboard, every deactivation is.
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace quillon {

class OwnDeactivation final : public QObject {
    Q_OBJECT
public:
    // Needs the QGuiApplication to exist; follows its focus window from now on.
    explicit OwnDeactivation(QObject* parent = nullptr);

    // True when the deactivation happening now came from closing our own focused window.
    bool isNow() const;

private:
    QPointer<QWindow> lastFocusWindow_;
    bool hadFocus_ = false;
};

}  // namespace quillon
