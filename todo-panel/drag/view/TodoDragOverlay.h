#pragma once
// The layer over the to-do panel's pages that draws a drag: the floating copy of the
// held card following the pointer, the tinted drop slot, the insertion line and the
// outline of a to-do's subtasks. It covers the panel content (the widget in whose
// coordinates the list reports its frames), shows nothing outside the visible list,
// never takes a click and keeps no state of the drag: it reads the controller. While
// a card lands it plays the glide on the frame clock.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "platform/motion/FrameClock.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"
#include "todo-panel/drag/model/TodoLandingMotion.h"
#include "todo-panel/drag/view/TodoDragOverlayPainter.h"

namespace quillon {

class TodoDragController;
class TodoDragListPort;

class TodoDragOverlay final : public QWidget {
    Q_OBJECT

public:
    // `panelContent` is the widget the frames are measured in; the overlay becomes its
    // child and follows its size.
    TodoDragOverlay(TodoDragController& controller, FrameClock& frames, QWidget* panelContent);
    ~TodoDragOverlay() override;

    // Where the floating copy's picture comes from (the list; not owned).
    void setList(TodoDragListPort* list) { list_ = list; }

    // What is drawn now.
    TodoDragOverlayContent content() const;
    bool isLanding() const { return landing_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void controllerChanged();
    void landingStarted(const QRectF& from, const QRectF& to, bool reduceMotion);
    void stopLanding();

    TodoDragController& controller_;
    FrameClock& clock_;
    TodoDragListPort* list_ = nullptr;
    std::optional<TodoDragAnchor> pictured_;
    QPixmap picture_;
    std::optional<TodoLandingMotion> landing_;
    FrameClock::Token listener_ = 0;
};

}  // namespace quillon
