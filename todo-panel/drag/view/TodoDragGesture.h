#pragma once
// The press-and-drag gesture of one to-do card or subtask row. Installed on the
// widget the user grabs (a title, or the sort grip): a left press on it starts
// tracking, and once the pointer has moved `minimumDistance` points the gesture is
// active: each move hands the vertical travel since the press and the pointer's y,
// both in the panel content's coordinates, to the drag controller, and the release
// finishes the drag. An active gesture keeps its moves and release from the widget
// (a title dragged is not a title clicked); until then the widget sees everything,
// and the press too unless the handle takes it (a grip takes the drag before
// anything under it). Losing the mouse grab, the widget being destroyed, or another
// button interrupt the gesture: the panel then sends the card back. Hiding the widget
// does not: a hidden widget keeps the pointer until the release, so the list may hide
// the row it lifts.
//
// Callers use 6 points on a title and 3 on a sort grip.
#include <QPointF>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

namespace quillon {

class AppStore;
class TodoDragController;

class TodoDragGesture final : public QObject {
    Q_OBJECT

public:
    static constexpr double kContentDistance = 6;
    static constexpr double kGripDistance = 3;

    // A to-do card's gesture; `panelContent` is the widget the frames are measured in.
    static TodoDragGesture* forTask(QWidget* handle, QWidget* panelContent, TodoDragController& controller,
                                    const AppStore& store, const QUuid& itemID, double minimumDistance,
                                    bool takesPress = false);
    // A subtask row's gesture.
    static TodoDragGesture* forSubtask(QWidget* handle, QWidget* panelContent, TodoDragController& controller,
                                       const AppStore& store, const QUuid& parentID, const QUuid& subtaskID,
                                       double minimumDistance, bool takesPress = false);
    ~TodoDragGesture() override;

    bool isActive() const { return active_; }
    // What it drags: the to-do, and the subtask for a subtask row's gesture.
    const QUuid& itemID() const { return itemID_; }
    const std::optional<QUuid>& subtaskID() const { return subtaskID_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TodoDragGesture(QWidget* handle, QWidget* panelContent, TodoDragController& controller, const AppStore& store,
                    const QUuid& itemID, std::optional<QUuid> subtaskID, double minimumDistance, bool takesPress);

    QPointF panelPoint(const QPointF& globalPosition) const;
    void change(const QPointF& point);
    void end(bool released, const QPointF& point);
    void interrupt();

    QWidget* handle_;
    QPointer<QWidget> panelContent_;
    QPointer<TodoDragController> controller_;  // the gesture may outlive it at shutdown
    const AppStore& store_;
    QUuid itemID_;
    std::optional<QUuid> subtaskID_;
    double minimumDistance_;
    bool takesPress_;
    std::optional<QPointF> pressPoint_;  // set between press and release
    bool active_ = false;
};

}  // namespace quillon
