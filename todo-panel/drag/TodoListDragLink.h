#pragma once
// Joins the drag to the to-do list page: puts the gestures on the handles the list
// hands out (grips and titles), reports the list's resting frames in the panel view's
// coordinates after every redraw and scroll, passes the rows' shifts and the lifted
// row to the list's drag presentation, scrolls a row to an edge, and pictures a card
// or subtask row for the floating copy.
#include <QHash>
#include <QObject>
#include <QUuid>
#include <optional>

#include "todo-panel/drag/controller/TodoDragListPort.h"
#include "todo-panel/list/TodoDragHandles.h"

class QWidget;

namespace quillon {

class PopoverView;
class TodoDragFeature;
class TodoListPage;
class TodoTaskCard;

class TodoListDragLink final : public QObject, public TodoDragListPort {
    Q_OBJECT

public:
    // A child of `page`; the feature must outlive the page.
    TodoListDragLink(TodoListPage& page, PopoverView& view, TodoDragFeature& feature);

    // What the list calls with every grip and title it makes.
    TodoDragInstaller installer();

    void scrollToRow(const TodoScrollRequest& request) override;
    QPixmap dragPicture(const TodoDragAnchor& anchor) override;

    // Reports the frames now (also done on its own after every redraw and scroll).
    void reportFrames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleReport();
    void applyShifts();
    // A card's top where it rests, in the view's coordinates, by to-do id.
    QHash<QUuid, double> restingTops() const;
    std::optional<QRectF> restingContentFrame(const QUuid& rowID) const;

    TodoListPage& page_;
    PopoverView& view_;
    TodoDragFeature& feature_;
    bool reportQueued_ = false;
    QHash<QUuid, double> cardOffsets_;                   // as last given to the page
    QHash<QUuid, QHash<QUuid, double>> subtaskOffsets_;  // by card, as last given to it
    std::optional<QUuid> hiddenCard_;
    std::optional<std::pair<QUuid, QUuid>> hiddenSubtask_;  // (to-do, subtask)
};

}  // namespace quillon
