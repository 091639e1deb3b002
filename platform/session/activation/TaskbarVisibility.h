#pragma once
// The window-system side of the activation policy: whether one window asks to be
// left out of the task bar and pager. The X11 implementation writes
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER; the fake records.
#include <QList>
#include <QPointer>
#include <QWindow>
#include <optional>

namespace quillon {

class TaskbarVisibility {
public:
    virtual ~TaskbarVisibility() = default;
    virtual void setShownInTaskbar(QWindow* window, bool shown) = 0;
};

// Does nothing where there is no X11 (offscreen, native Wayland).
class X11TaskbarVisibility final : public TaskbarVisibility {
public:
    void setShownInTaskbar(QWindow* window, bool shown) override;
};

class FakeTaskbarVisibility final : public TaskbarVisibility {
public:
    struct Call {
        QPointer<QWindow> window;
        bool shown;
    };

    void setShownInTaskbar(QWindow* window, bool shown) override { calls_.append({window, shown}); }

    const QList<Call>& calls() const { return calls_; }
    // The last value written for `window`, or nothing when it was never touched.
    std::optional<bool> shownInTaskbar(const QWindow* window) const {
        for (auto it = calls_.crbegin(); it != calls_.crend(); ++it) {
            if (it->window == window) return it->shown;
        }
        return std::nullopt;
    }
    void clear() { calls_.clear(); }

private:
    QList<Call> calls_;
};

}  // namespace quillon
