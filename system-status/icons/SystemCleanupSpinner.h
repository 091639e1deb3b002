#pragma once
// The 14 by 14 ten-spoke activity indicator of the Quick Clean button. The bright
// head advances one spoke every 0.08 s of the clock; with reduced motion it stands
// still at step 0. Hidden from accessibility.
#include <QWidget>
#include <array>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon {

class SystemCleanupSpinner : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 14;
    static constexpr double period = 0.08;

    SystemCleanupSpinner(const Clock& clock, TimerSource& timers, bool reduceMotion, QWidget* parent = nullptr);

    void setReduceMotion(bool reduceMotion);
    // The step shown at `date` (seconds since 2001): whole periods modulo 10, or 0.
    static int step(Date date, bool reduceMotion);
    // The opacity of spoke i at `step`: 0.18 + 0.08 · ((i − step + 10) mod 10).
    static std::array<double, 10> spokeOpacities(int step);
    int currentStep() const { return step(clock_.now(), reduceMotion_); }
    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshTimer();

    const Clock& clock_;
    std::unique_ptr<Timer> timer_;
    bool reduceMotion_;
};

}  // namespace quillon
