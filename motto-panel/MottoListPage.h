#pragma once
// The scrolling middle of the motto panel: the shown and the hidden section (each with
// its rows, its end strip, and the inline composer or the add control), or the archive
// page in their place; the store's error under them; and a bottom strip that makes room
// for the toast and carries the drag hint. It publishes its content height to the panel
// controller and the measured frames of rows, sections and viewport for dragging, and
// scrolls the list when a dragged row nears its top or bottom edge.
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>
#include <optional>

#include "mottos/drag/MottoDrag.h"
#include "mottos/model/MottoSnapshot.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quillon {

class MottoInlineComposer;
class MottoPanelController;
class MottoRow;
class Timer;
class TimerSource;

class MottoListPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kEdgeZone = 24;

    // `panelRoot` is the panel view, the space frames and pointers are measured in;
    // `timers` make the 0.1 s auto-scroll timer of a drag.
    MottoListPage(MottoPanelController& controller, QWidget* panelRoot, TimerSource& timers,
                  QWidget* parent = nullptr);
    ~MottoListPage() override;

    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* content() const { return content_; }
    MottoRow* row(const QUuid& id) const;
    MottoInlineComposer* composer() const;
    // The add control of a region, when it shows.
    QWidget* addButton() const;
    QLabel* errorLine() const { return error_; }
    QLabel* dragHint() const { return hint_; }
    QWidget* bottomSpacer() const { return spacer_; }
    QWidget* tail(MottoRegion region) const;
    // The insertion line, while it shows.
    QWidget* insertionMarker() const { return marker_; }

    // Rows, sections and viewport in the panel root's coordinates.
    MottoDragFrames measureFrames() const;
    // One step of auto-scroll while a row is dragged (the timer calls it every 0.1 s).
    void scrollDuringDrag();
    // The content height published to the controller.
    double contentHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void rebuild();
    QWidget* buildRegion(MottoRegion region);
    QWidget* buildAddButton(MottoRegion region);
    void publishHeight();
    void followDrag();
    void placeMarker();
    void leaveArchive();
    // Everything the built rows show: the page, the mottos and the open draft's place.
    // Compared as values, not written out as text (a motto may hold a million units).
    struct Structure {
        bool archive = false;
        MottoSnapshot snapshot;
        bool drafting = false;
        std::optional<MottoRegion> draftRegion;
        std::optional<QUuid> editingID;
        std::optional<QString> error;
        friend bool operator==(const Structure&, const Structure&) = default;
    };
    Structure structure() const;

    MottoPanelController& controller_;
    QWidget* panelRoot_;
    QScrollArea* scroll_;
    QWidget* content_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* spacer_;
    QLabel* hint_;
    QWidget* marker_;
    std::optional<Structure> built_;
    std::unique_ptr<Timer> scrollTimer_;
    bool archiveShown_ = false;
    bool grabbing_ = false;
};

}  // namespace quillon
