#pragma once
// The content of the system-status panel: a header (title, Quick Clean, settings and,
// after a clean, a one-line message), then a scrolling list of the metrics in two
// sections, those in the menu bar and those not. It draws what it is given and
// forwards the user's intents; the driver connects it to the stores.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "preferences/SystemMetricConfiguration.h"
#include "system-status/model/SystemStatusSnapshot.h"
#include "system-status/store/SystemCleanupState.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quillon {

class HeaderIcon;
class PanelDisplaySectionHeading;
class PanelDisplaySectionTail;
class SystemCleanupButton;
class SystemMetricRow;
class SystemStatusText;

// Everything the panel shows.
struct SystemStatusPanelState {
    SystemMetricConfiguration configuration;
    SystemStatusSnapshot snapshot;
    SystemCleanupState cleanup;
    std::uint64_t reclaimable = 0;
    std::optional<QString> cleanupMessage;
    bool english = true;
};

class SystemStatusPopoverView : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerRowHeight = 62;
    static constexpr int messageLineHeight = 16;
    static constexpr int listTopPadding = 12;
    static constexpr int hiddenSectionTopPadding = 12;
    static constexpr int bottomSpacer = 18;

    SystemStatusPopoverView(const Clock& clock, TimerSource& timers, QWidget* parent = nullptr);

    // Redraws from `state`; rows are rebuilt only when the sections or language change.
    void render(const SystemStatusPanelState& state);
    const SystemStatusPanelState& state() const { return state_; }
    // The height rule applied to the shown state.
    double naturalHeight() const;

    // Intents.
    std::function<void()> onAppear;  // the view came on screen
    std::function<void()> onQuickClean;
    std::function<void()> openSettings;
    std::function<void()> onClose;  // Escape
    std::function<void(SystemMetric)> onToggle;
    std::function<void(SystemMetric, const std::vector<SystemMetric>&, int)> onMove;

    // Parts, for the shell's accessibility and for tests.
    SystemCleanupButton* cleanupButton() const { return cleanupButton_; }
    HeaderIcon* settingsButton() const { return settingsButton_; }
    SystemStatusText* messageLine() const { return message_; }
    QWidget* header() const { return header_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The rows of a section (shown: true) in order.
    std::vector<SystemMetricRow*> rows(bool displayed) const;
    PanelDisplaySectionHeading* heading(bool displayed) const { return displayed ? upperHeading_ : lowerHeading_; }
    PanelDisplaySectionTail* tail(bool displayed) const { return displayed ? upperTail_ : lowerTail_; }
    QLabel* title() const { return title_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildSections();
    QWidget* makeSection(bool displayed);

    SystemStatusPanelState state_;
    std::optional<std::pair<SystemMetricConfiguration, bool>> builtFor_;
    QWidget* header_;
    QLabel* title_;
    SystemCleanupButton* cleanupButton_;
    HeaderIcon* settingsButton_;
    QWidget* messageLine_;
    SystemStatusText* message_;
    QScrollArea* scroll_;
    PanelDisplaySectionHeading* upperHeading_ = nullptr;
    PanelDisplaySectionHeading* lowerHeading_ = nullptr;
    PanelDisplaySectionTail* upperTail_ = nullptr;
    PanelDisplaySectionTail* lowerTail_ = nullptr;
    std::vector<SystemMetricRow*> upper_;
    std::vector<SystemMetricRow*> lower_;
};

}  // namespace quillon
