#pragma once
// The shifts the list draws its rows with while a card is dragged: each row that is
// not dragged slides by the drag's displaced offset with an ease-out of 0.18 s (at
// once under reduced motion, and when a landed move clears the drag), and the
// dragged row is hidden while its floating copy shows. The list places each row at
// its resting frame plus `offset(anchor)` and redraws on `shiftsChanged`; the frames
// it reports stay the resting ones.
#include <QHash>
#include <QObject>
#include <optional>

#include "platform/motion/FrameClock.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"
#include "todo-panel/drag/model/TodoRowShift.h"

namespace quillon {

class TodoDragController;
class TodoDragHost;

class TodoRowShifts final : public QObject {
    Q_OBJECT

public:
    TodoRowShifts(TodoDragController& controller, TodoDragHost& host, FrameClock& frames, QObject* parent = nullptr);
    ~TodoRowShifts() override;

    double offset(const TodoDragAnchor& anchor) const;
    bool isHidden(const TodoDragAnchor& anchor) const;
    bool isAnimating() const { return listener_ != 0; }

signals:
    void shiftsChanged();

private:
    void retarget();
    void frame();
    std::optional<TodoDragAnchor> hiddenAnchor() const;

    TodoDragController& controller_;
    TodoDragHost& host_;
    FrameClock& clock_;
    QHash<TodoDragAnchor, TodoRowShift> shifts_;
    std::optional<TodoDragAnchor> hidden_;
    FrameClock::Token listener_ = 0;
};

}  // namespace quillon
