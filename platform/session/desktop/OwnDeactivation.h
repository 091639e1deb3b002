#pragma once
// Tells why the application stopped being active: the user turning to another program,
// or something our own windows did. On X11 the app turns inactive a moment after the
// window that had the keyboard lost it (Qt waits for a focus that may still come).
// These are our own doing, not the user turning elsewhere:
// - the window that had the keyboard was closed (a window shown meanwhile, such as a
//   panel opened right after another one closed, must not be closed by it);
// - the window manager names one of our own windows active (it took the keyboard
//   without Qt hearing of it, or was destroyed a moment after it got it);
// - the window manager names no window active right after one of our windows that can
//   take the keyboard came up or went away (a window that flashed up and vanished).
// Before any window of ours had the keyboard, every other deactivation is the user's.
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace quillon {

class OwnDeactivation final : public QObject {
    Q_OBJECT
public:
    // The window the window manager names active, as far as the rule cares.
    enum class ActiveWindow { unknown, none, ours, another };
    struct Facts {
        bool hadFocus = false;            // a window of ours has had the keyboard
        bool focusWindowGone = false;     // the last window of ours with the keyboard is closed
        ActiveWindow active = ActiveWindow::unknown;
        bool ownWindowCameOrWent = false;  // since then, a window of ours that can take the keyboard was shown or hidden
    };
    // The rule itself.
    static bool isOwn(const Facts& facts);

    // Needs the QGuiApplication to exist; follows its focus window from now on.
    explicit OwnDeactivation(QObject* parent = nullptr);
    ~OwnDeactivation() override;

    // True when the deactivation happening now came from our own windows.
    bool isNow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static ActiveWindow activeWindow();

    QPointer<QWindow> lastFocusWindow_;
    bool hadFocus_ = false;
    bool ownWindowCameOrWent_ = false;
};

}  // namespace quillon
