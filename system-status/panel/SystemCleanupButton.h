#pragma once
// The Quick Clean button of the system-status panel header. It mirrors the store's
// clean-up state in its title, icon and colours (a spinner while cleaning), calls its
// action on a click in every state but cleaning, and explains Quick Clean in its
// tooltip. It keeps no state of its own beyond what it was last given.
#include <QAbstractButton>
#include <functional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "system-status/store/SystemCleanupState.h"

namespace quillon {

class SystemCleanupSpinner;

class SystemCleanupButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int labelHeight = 28;
    static constexpr int englishWidth = 112;
    static constexpr int chineseWidth = 101;
    static constexpr double pressedOpacity = 0.72;

    // What the button shows for a state.
    struct Presentation {
        QString title;
        bool accent = false;
        bool spinner = false;
    };
    static Presentation presentation(const SystemCleanupState& state, std::uint64_t reclaimable, bool english);
    static QString tooltip(bool english);

    SystemCleanupButton(const Clock& clock, TimerSource& timers, QWidget* parent = nullptr);

    void setState(const SystemCleanupState& state, std::uint64_t reclaimable, bool english);
    // Called once per accepted click.
    std::function<void()> action;

    const Presentation& shown() const { return shown_; }
    SystemCleanupSpinner* spinner() const { return spinner_; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void handleClick();

    SystemCleanupState state_;
    Presentation shown_;
    SystemCleanupSpinner* spinner_;
};

}  // namespace quillon
