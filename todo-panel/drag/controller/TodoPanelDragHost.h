#pragma once
// Joins a drag controller to the to-do panel's controller, which owns the sort mode,
// the in-place editor, Escape and the panel's heights. A drag starts only when the
// panel accepts it; while it runs the panel holds its height; Escape and the end of a
// gesture come back here as `settleDrag(false)`; and whatever makes the panel drop a
// drag (sort mode off, the app resigning active, a new timer session, the panel
// hiding) cancels this drag too.
#include <QObject>
#include <QPointer>

#include "todo-panel/drag/controller/TodoDragHost.h"

namespace quillon {

class TodoDragController;
class TodoPanelController;

class TodoPanelDragHost final : public QObject, public TodoDragHost {
    Q_OBJECT

public:
    explicit TodoPanelDragHost(TodoPanelController& panel, QObject* parent = nullptr);

    // Call once, right after the drag controller is made over this host.
    void attach(TodoDragController& drag);

    bool isEditing() const override;
    bool dragCancelled() const override;
    bool reduceMotion() const override;
    bool isApplicationActive() const override;
    bool dragBegan(const QUuid& itemID, const std::optional<QUuid>& subtaskID) override;
    void dragSettling() override;
    void dragEnded() override;
    void gestureEnded() override;

private:
    void panelChanged();

    TodoPanelController& panel_;
    QPointer<TodoDragController> drag_;
};

}  // namespace quillon
