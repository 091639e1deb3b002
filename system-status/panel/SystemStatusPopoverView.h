#pragma once
// The content of the system-status panel: a header (title, Quick Clean, settings and,
// after a clean, a one-line message), then a scrolling list of the metrics in two
// sections, those in the menu bar and those not. It draws what it is given and
// forwards the user's intents; the driver connects it to the stores.
//
// A row dragged between or within the sections: the panel measures the frames of rows,
// sections and viewport in its own coordinates while no row is dragged and keeps them
// for the length of a drag, fades the dragged row, shows a card following the pointer
// and the drop indicator of the destination, and asks for one write at the drop. A drag
// ends without a write on Escape, when the view hides and when the app becomes inactive.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "preferences/SystemMetricConfiguration.h"
#include "system-status/model/SystemStatusSnapshot.h"
#include "system-status/panel/SystemStatusDrag.h"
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
class SystemStatusDragPreview;
class SystemStatusDropIndicator;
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
    std::function<void()> onDragBegan;  // once at the start of every row drag
    // A row dropped on a destination ("rowDrag(_:)"): also a drop on its own place.
    std::function<void(SystemMetric, const SystemStatusDragDestination&)> onRowDrag;

    // The drag, in the panel's coordinates. A change of the gesture of `metric`: begins
    // the drag when none runs, then follows the pointer.
    void updateDrag(SystemMetric metric, double translation, QPointF location);
    // The gesture ended at `location`: the destination there, the reset, then the write.
    void endDrag(SystemMetric metric, QPointF location);
    // Ends a drag without a write.
    void cancelDrag();
    std::optional<SystemMetric> dragging() const { return dragging_; }
    double dragOffset() const { return dragOffset_; }
    std::optional<QString> dropTarget() const { return dropTarget_; }
    // The frames the drag works with: kept from before the drag while one runs, the
    // current layout's otherwise.
    SystemStatusDragFrames frames() const;
    // The current layout's frames of rows, sections and viewport.
    SystemStatusDragFrames measureFrames() const;
    SystemStatusDragPreview* dragPreview() const { return preview_; }
    // The section widget (shown: true) whose frame is "upper" or "lower".
    QWidget* section(bool displayed) const { return displayed ? upperSection_ : lowerSection_; }
    bool showsSectionDropIndicator(bool displayed) const;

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
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSections();
    QWidget* makeSection(bool displayed);
    void resetDrag();
    void showDropTarget();
    void showPreview();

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
    QWidget* upperSection_ = nullptr;
    QWidget* lowerSection_ = nullptr;
    SystemStatusDropIndicator* upperEnd_ = nullptr;
    SystemStatusDropIndicator* lowerEnd_ = nullptr;
    SystemStatusDragPreview* preview_;

    std::optional<SystemMetric> dragging_;
    SystemStatusDragFrames frames_;  // measured before the drag began
    double dragOffset_ = 0;
    std::optional<QString> dropTarget_;
};

}  // namespace quillon
