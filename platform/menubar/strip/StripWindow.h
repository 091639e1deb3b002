#pragma once
// The strip's window: paints its background and the items of the bar in the area
// Qt asks for, and hands pointer events to the strip's pointer handling.
#include <QWidget>

namespace quillon {
class StripStatusBar;
}

namespace quillon::strip {

class StripWindow final : public QWidget {
    Q_OBJECT

public:
    explicit StripWindow(StripStatusBar& bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    StripStatusBar& bar_;
};

}  // namespace quillon::strip
