#pragma once
// The Pomodoro panel's three stacked regions (the timer above, the duration
// area, today's section as the footer) with their fixed heights for the idle
// and the running layout. Only the footer is ever measured, so a change of the
// timer text or the duration controls never changes the panel's height.
// Points are device-independent pixels; y grows downwards.
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

namespace quillon {

class PomodoroPanelLayout {
public:
    // The 344-point panel less two 20-point side insets.
    static constexpr double kDefaultWidth = 304;
    static constexpr double kIdleUpperHeight = 197;
    static constexpr double kRunningUpperHeight = 187;
    static constexpr double kIdleDurationAreaHeight = 158;
    static constexpr double kRunningDurationAreaHeight = 35;

    // The footer's height when measured at a width (no height proposed).
    using FooterMeasure = std::function<double(double width)>;

    struct Placement {
        QRectF upper;
        QRectF durationArea;
        QRectF footer;
    };

    // `ready`: the idle layout (no session); false while a focus or rest session exists.
    explicit PomodoroPanelLayout(bool ready) : ready_(ready) {}

    bool ready() const { return ready_; }
    double upperHeight() const { return ready_ ? kIdleUpperHeight : kRunningUpperHeight; }
    double durationAreaHeight() const { return ready_ ? kIdleDurationAreaHeight : kRunningDurationAreaHeight; }
    // 355 idle, 222 running.
    double baseHeight() const { return upperHeight() + durationAreaHeight(); }

    // The proposed width (304 without one) and the proposed height when it is above
    // 0, else the base height plus the footer measured at that width.
    QSizeF sizeThatFits(std::optional<double> proposedWidth, std::optional<double> proposedHeight,
                        const FooterMeasure& footerHeightAt) const;

    // The regions from the top of `bounds`, never stretched: extra height stays
    // empty below the footer.
    Placement place(const QRectF& bounds, const FooterMeasure& footerHeightAt) const;

private:
    bool ready_;
};

}  // namespace quillon
