#pragma once
// Puts an X window of ours where it belongs under sway, through sway's IPC socket
// (SWAYSOCK): sway floats it without a border at a rectangle of the layout (which
// XWayland's root window shares). sway puts every new floating window in the middle of
// the screen whatever position it asks for, and moves a shown floating window that asks
// for a new size or place there too, so:
// - before the window is mapped, sway is given a rule for it (`for_window`, matched by
//   the X window and this process) that floats it at its place as it maps, so its first
//   frame is already there; the rule goes on a connection that stays open, in sway's
//   socket before the window is mapped. sway runs a rule once per window and keeps one
//   copy of equal rules, so each map gets a rule of its own, told apart by a serial;
//   sway keeps every rule it was given (a few hundred bytes per showing);
// - once it is mapped, it is placed and sized by commands to sway alone, never by the
//   window asking the X server for another geometry.
// The window stays sway's own: sway gives it the keyboard and takes it away when another
// window is clicked. Nothing waits on sway; sway knows the window only once it has mapped
// it, so a command that matched nothing is sent again, a few times, 30 ms apart.
#include <QByteArray>
#include <QObject>
#include <QRect>

class QTimer;

namespace quillon {

class SwayCommandChannel;

class SwayWindowPlacement final : public QObject {
    Q_OBJECT

public:
    static constexpr int kAttempts = 10;
    static constexpr int kRetryMilliseconds = 30;

    explicit SwayWindowPlacement(QObject* parent = nullptr);

    // The command that floats X window `window` without a border at `rect`.
    static QByteArray command(quint64 window, const QRect& rect);
    // The rule that floats X window `window` of process `pid` without a border with its
    // top-left corner at `topLeft` when sway next maps it (its size is the window's own);
    // `serial` tells it from the rules given for earlier showings.
    static QByteArray rule(quint64 window, qint64 pid, QPoint topLeft, quint64 serial);

    // Before `window` is mapped: the rule that puts it at `rect` as it maps. Does nothing
    // without SWAYSOCK.
    void beforeMap(quint64 window, const QRect& rect);
    // Asks sway to put `window` at `rect`; supersedes a placement still under way. Does
    // nothing but report `finished(false)` without SWAYSOCK.
    void place(quint64 window, const QRect& rect);
    bool isPlacing() const;
    // Whether sway said the last placement was done.
    bool placed() const { return placed_; }

signals:
    // A placement ended: sway did it, or never could (no socket, no such window after
    // every attempt, no answer).
    void finished(bool placed);

private:
    void send();

    SwayCommandChannel* channel_;
    QTimer* retry_;
    quint64 window_ = 0;
    QRect rect_;
    int attempts_ = 0;
    int generation_ = 0;  // which placement an answer belongs to
    bool waiting_ = false;
    bool placed_ = false;
    quint64 showings_ = 0;
};

}  // namespace quillon
