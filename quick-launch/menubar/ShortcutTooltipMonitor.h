#pragma once
// An immediate hover tooltip, in a small window of its own, for whatever the owner
// says lies under the pointer (a pinned shortcut's status item, or a quick-launch
// tile caption). It watches the pointer itself, by a 0.1 s poll and by the mouse
// events of our own windows, and shows, moves or hides the tooltip at the first
// check after the target changes. No tooltip shows while a menu is open, a mouse
// button is held or a modal window is up. Each showing is recorded
// ("quick_launch" "tooltip.shown"); an unchanged target is never shown twice.
// GUI thread only.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "quick-launch/menubar/ShortcutTooltipTarget.h"

namespace quillon {

class DiagnosticLog;
class StatusBar;
class StyleSettings;
class Timer;
class TimerSource;

class ShortcutTooltipMonitor final : public QObject {
    Q_OBJECT

public:
    static constexpr double kPollInterval = 0.1;
    static constexpr int kLevel = 101;

    using TargetAtPointer = std::function<std::optional<ShortcutTooltipTarget>()>;

    // `bar` gives the screens, the pressed buttons and the menu tracking; it must
    // outlive the monitor, as must `timers` and `style`. `log` may be null. The tooltip
    // is drawn in `style`'s light or dark look (the shared one when null) and follows
    // its switches while on screen.
    ShortcutTooltipMonitor(TargetAtPointer targetAtPointer, StatusBar& bar, TimerSource& timers,
                           DiagnosticLog* log = nullptr, StyleSettings* style = nullptr);
    ~ShortcutTooltipMonitor() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return timer_ != nullptr; }
    // Forgets the shown target and hides the tooltip; the next check may show it again.
    void dismiss();

    // One check of the pointer (the poll and the mouse events run it).
    void checkPointer();

    const std::optional<ShortcutTooltipTarget>& shownTarget() const { return shownTarget_; }
    // The tooltip window while it exists (made at the first showing, then reused).
    QWidget* window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update(const std::optional<ShortcutTooltipTarget>& target);
    void show(const ShortcutTooltipTarget& target);
    void hide();

    TargetAtPointer targetAtPointer_;
    StatusBar& bar_;
    TimerSource& timers_;
    DiagnosticLog* log_;
    StyleSettings& style_;
    std::unique_ptr<Timer> timer_;
    bool filtering_ = false;
    std::optional<ShortcutTooltipTarget> shownTarget_;
    std::unique_ptr<QWidget> window_;
    bool menuTracking_ = false;
};

}  // namespace quillon
