#pragma once
// The strip's window: paints its background and the items of the bar in the area
// Qt asks for, and hands pointer events to the strip's pointer handling. It shows
// an item's tooltip while the pointer rests on the item; a tooltip on show follows
// its item's text until the pointer moves off the item.
#include <QPointer>
#include <QWidget>

namespace quillon {
class StripStatusBar;
class StripStatusItem;
}

namespace quillon::strip {

class StripWindow final : public QWidget {
    Q_OBJECT

public:
    explicit StripWindow(StripStatusBar& bar);

    // `item`'s tooltip text changed: a tooltip showing for it shows the new text (none: it goes).
    void toolTipChanged(StripStatusItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    StripStatusBar& bar_;
    QPointer<StripStatusItem> tipItem_;  // whose tooltip was shown last
};

}  // namespace quillon::strip
