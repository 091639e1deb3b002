#pragma once
// Puts an X window of ours where it belongs under sway, through sway's IPC socket
// (SWAYSOCK): sway floats it without a border and moves it to a rectangle of the layout
// (which XWayland's root window shares), since sway places every new floating window
// in the middle of the screen whatever position it asks for. The window stays sway's
// own: sway gives it the keyboard and takes it away when another window is clicked.
// Nothing waits on sway (SwayQuery); sway knows the window only once it has mapped it,
// moments after the window was shown, so a command that matched nothing is sent again,
// a few times, 30 ms apart.
#include <QObject>
#include <QRect>

class QTimer;

namespace quillon {

class SwayQuery;

class SwayWindowPlacement final : public QObject {
    Q_OBJECT

public:
    static constexpr int kAttempts = 10;
    static constexpr int kRetryMilliseconds = 30;

    explicit SwayWindowPlacement(QObject* parent = nullptr);

    // The command that floats X window `window` without a border at `rect`.
    static QByteArray command(quint64 window, const QRect& rect);
    // Asks sway to put `window` at `rect`; supersedes a placement still under way. Does
    // nothing without SWAYSOCK.
    void place(quint64 window, const QRect& rect);
    bool isPlacing() const;
    // Whether sway said the last placement was done.
    bool placed() const { return placed_; }

private:
    void send();

    SwayQuery* query_;
    QTimer* retry_;
    quint64 window_ = 0;
    QRect rect_;
    int attempts_ = 0;
    bool placed_ = false;
};

}  // namespace quillon
