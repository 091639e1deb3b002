#pragma once
// Drag-to-reorder put together for one to-do panel: the drag controller joined to the
// panel's controller, the rows' shifts, the overlay laid over the panel view, and the
// boundary toast the view shows while a subtask is pulled outside its to-do. The list
// page plugs in through `setList` and the pieces named in the README.
//
// The timer source gives the landing delay and the 0.1 s drag-scroll ticks (the
// application delegate's, FakeTime in tests); the frame clock steps the glides.
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/motion/FrameClock.h"

namespace quillon {

class PopoverView;
class TodoDragController;
class TodoDragListPort;
class TodoDragOverlay;
class TodoPanelDragHost;
class TodoRowShifts;
class TodoSortCursor;

class TodoDragFeature final : public QObject {
    Q_OBJECT

public:
    struct Services {
        TimerSource* timers = nullptr;
        FrameClock* frames = nullptr;      // null: a frame clock of the feature's own
        TodoSortCursor* cursor = nullptr;  // null: the application's override cursor
    };

    // `view` and everything in `services` must outlive the feature.
    TodoDragFeature(PopoverView& view, Services services, QObject* parent = nullptr);
    ~TodoDragFeature() override;

    TodoDragController& controller() const { return *controller_; }
    TodoRowShifts& shifts() const { return *shifts_; }
    TodoDragOverlay& overlay() const;

    // The list page being reordered (not owned; null to forget it).
    void setList(TodoDragListPort* list);

private:
    void showBoundaryToast();

    PopoverView& view_;
    std::unique_ptr<FrameClock> ownFrames_;  // before everything that listens to it
    std::unique_ptr<TodoPanelDragHost> host_;
    std::unique_ptr<TodoDragController> controller_;
    std::unique_ptr<TodoRowShifts> shifts_;
    QPointer<TodoDragOverlay> overlay_;  // a child of the view
};

}  // namespace quillon
