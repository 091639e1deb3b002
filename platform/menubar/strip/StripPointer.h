#pragma once
// The pointer over the strip: which item it is over (enter and exit per item),
// clicks (press and release on the same item; left is primary, right secondary),
// and Ctrl-drag reordering (a left press with Ctrl moves the item live as the
// pointer crosses its neighbours' centres; the release settles it and remembers
// the places when the order changed).
#include <QList>
#include <QPointF>
#include <QPointer>
#include <optional>

namespace quillon {
class StatusItem;
class StripStatusBar;
class StripStatusItem;
}  // namespace quillon

namespace quillon::strip {

class StripPointer {
public:
    explicit StripPointer(StripStatusBar& bar);

    void pressed(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(QPointF position, Qt::MouseButtons buttons);
    void released(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void left();
    // Slots moved or items were shown or hidden under a pointer that stayed put.
    void layoutChanged();
    // The strip's window moved sideways by `dx` under a pointer that stayed put.
    void windowMoved(double dx);
    // `item` is going away: forget it without telling anyone.
    void forget(const StatusItem* item);

    const StatusItem* hovered() const;
    const StatusItem* dragged() const;

private:
    void hoverAt(const std::optional<QPointF>& position);
    void finishDrag();

    StripStatusBar& bar_;
    std::optional<QPointF> last_;
    QPointer<StripStatusItem> hovered_;
    QPointer<StripStatusItem> pressed_;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    QPointer<StripStatusItem> dragged_;
    QList<StatusItem*> orderBeforeDrag_;
};

}  // namespace quillon::strip
