#pragma once
// The drawing surface of the quick-launch panel, the document of its scroll
// area: background, title, section headings and line, the empty state, the drop
// hints, the whole grid while a shortcut is dragged, and the labels of the
// web-address editor. Tiles, buttons and fields are its child widgets. It keeps
// no state: it reads the controller and the store each time it paints. It takes
// clicks on empty space, and Tab and Escape while it has the keyboard focus.
#include <QWidget>

namespace quillon {

class QuickLaunchViewController;

class QuickLaunchCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit QuickLaunchCanvas(QuickLaunchViewController& owner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void drawEditorLabels(QPainter& painter);
    void drawEmptyState(QPainter& painter);
    void drawSections(QPainter& painter, int extraRows);
    void drawDrag(QPainter& painter, int extraRows);
    void drawHints(QPainter& painter, int extraRows);

    QuickLaunchViewController& owner_;
};

}  // namespace quillon
