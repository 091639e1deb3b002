#pragma once
// Sees the user switch virtual desktops on X11: the window manager rewrites
// _NET_CURRENT_DESKTOP on the root window, and the PropertyNotify reaches every
// client that selected property changes there. A rewrite with the same number
// is not a switch, nor is a window manager setting or removing it. Off X11 it
// watches nothing.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <cstdint>
#include <functional>

namespace quillon {

class X11CurrentDesktopWatch final : public QAbstractNativeEventFilter {
public:
    explicit X11CurrentDesktopWatch(std::function<void()> switched);
    ~X11CurrentDesktopWatch() override;

    bool isWatching() const { return watching_; }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> switched_;
    std::uint32_t currentDesktopAtom_ = 0;
    QHash<std::uint32_t, std::int64_t> lastDesktop_;  // per root window; -1 when unknown
    bool watching_ = false;
};

}  // namespace quillon
