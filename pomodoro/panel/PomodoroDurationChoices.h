#pragma once
// The idle middle of the Pomodoro panel: the focus and the rest length, each a
// heading ("专注时长（分钟）"), the hint shown while its custom field is open, and
// the shared duration selector; below them the store's short feedback line. The
// box is 158 points high. Every intent goes to the panel controller.
#include <QWidget>
#include <array>

#include "pomodoro/model/PomodoroKind.h"

class QLabel;

namespace quillon {

class DurationSelector;
class PomodoroPanelController;

class PomodoroDurationChoices final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 158;
    static constexpr int kHeadingHeight = 14;
    static constexpr int kBlockSpacing = 20;
    static constexpr int kHeadingSpacing = 10;
    static constexpr int kFeedbackHeight = 16;
    // (344 − 2 × 20 − 2 × 2 − 75) ÷ 4.
    static constexpr double kOptionWidth = 56.25;

    PomodoroDurationChoices(PomodoroPanelController& controller, QWidget* parent = nullptr);

    DurationSelector* selector(PomodoroKind kind) const { return selectors_[index(kind)]; }
    QLabel* heading(PomodoroKind kind) const { return headings_[index(kind)]; }
    QLabel* hint(PomodoroKind kind) const { return hints_[index(kind)]; }
    QLabel* feedbackLine() const { return feedback_; }

    // Redraws from the controller (selections, hints, enabled state, feedback, focus).
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    static size_t index(PomodoroKind kind) { return kind == PomodoroKind::rest ? 1 : 0; }
    void relayout();
    void applyLanguageAndColors();
    void syncFocus();

    PomodoroPanelController& controller_;
    std::array<DurationSelector*, 2> selectors_{};
    std::array<QLabel*, 2> headings_{};
    std::array<QLabel*, 2> hints_{};
    QLabel* feedback_;
};

}  // namespace quillon
