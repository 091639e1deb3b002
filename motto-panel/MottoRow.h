#pragma once
// One motto in the panel's list: the sort grip, the motto's text in its region's size
// and colour (wrapped at 252, growing downward), and the three-dot menu. A click on the
// text opens the inline editor with the caret where the user clicked; pressing the grip
// (3 points) or the text (6 points) and moving drags the row; the menu edits, moves to
// the end of the other region, archives or asks to delete. A motto the store has just
// located is tinted blue. It keeps no state of its own beyond the gesture in progress.
#include <QPoint>
#include <QWidget>
#include <optional>

#include "mottos/model/MottoItem.h"
#include "motto-panel/MottoComposerParts.h"
#include "motto-panel/MottoRowText.h"

class QAction;

namespace quillon {

class MottoItemMenu;
class MottoPanelController;
class PanelSortGrip;

class MottoRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kColumnWidth = 296;
    static constexpr int kGripDragDistance = 3;
    static constexpr int kTextDragDistance = 6;

    // `panelRoot` is the widget whose coordinates drags and frames are measured in
    // (none for the floating copy of a dragged row, which takes no input).
    MottoRow(MottoPanelController& controller, const MottoItem& item, QWidget* panelRoot, QWidget* parent = nullptr);

    const MottoItem& item() const { return item_; }
    PanelSortGrip* grip() const { return grip_; }
    QWidget* textColumn() const { return text_; }
    MottoItemMenu* menu() const { return menu_; }
    // The moves offered now ("上移", "下移", in English "Move up", "Move down"), the text column's accessibility actions.
    QList<QAction*> moveActions() const;
    // The lines the text is drawn in.
    const QStringList& lines() const { return lines_; }
    bool isHighlighted() const;
    // The dragged row keeps its place and its input but draws nothing: hiding it would end
    // the gesture that its grip or text is carrying.
    void setConcealed(bool concealed);
    bool isConcealed() const;

    // The text's rectangle in the row.
    QRectF textRect() const;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The gesture shared by the grip and the text column: a press, moves that become a drag
    // past the source's distance, and the release that drops or, on the text, clicks.
    void pressed(QPoint globalPosition, int distance);
    void moved(QPoint globalPosition);
    void released(QPoint globalPosition);
    void clicked(QPointF textPoint);
    void refresh();
    double pointerY(QPoint globalPosition) const;

    MottoPanelController& controller_;
    MottoItem item_;
    QWidget* panelRoot_;
    MottoRowMetrics metrics_;
    QStringList lines_;
    PanelSortGrip* grip_;
    MottoRowText* text_;
    MottoItemMenu* menu_;
    QAction* moveUp_;
    QAction* moveDown_;

    // The gesture in progress.
    std::optional<QPoint> pressedAt_;
    int dragDistance_ = 0;
    bool dragging_ = false;
    std::optional<double> startPointerY_;
};

}  // namespace quillon
