#pragma once
// The view of one shortcut in the quick-launch grid: its icon and name, a red
// mark when the store found it broken, and a "more" (three dots) and a pencil
// button that show on hover or focus. A click on the icon launches, a click on
// the name renames, a press moved more than 5 points drags; Return or Space
// launches and Escape cancels. Every command goes to the panel controller.
//
// Its frame is its grid cell widened by the utility overhang; in the second to
// fourth column the leftmost 9 points belong to the left neighbour's buttons.
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "quick-launch/model/QuickLaunchItem.h"

namespace quillon {

class ItemMoreButton;
class QuickLaunchActionButton;
class QuickLaunchViewController;

class QuickLaunchTile final : public QWidget {
    Q_OBJECT

public:
    static constexpr double dragThreshold = 5;

    QuickLaunchTile(const QuickLaunchItem& item, const QRect& frame, QuickLaunchViewController& owner, QWidget* parent);

    const QuickLaunchItem& item() const { return item_; }
    QuickLaunchViewController& owner() const { return owner_; }
    ItemMoreButton* more() const { return more_; }
    QuickLaunchActionButton* renameButton() const { return rename_; }
    bool isHovered() const { return hovered_; }

    // Recomputes the buttons' visibility and enabled state; `focused` tells whether the
    // tile is to count as focused (none: ask the focus itself).
    void syncMore(std::optional<bool> focused = std::nullopt);
    // The name alone cannot identify the shortcut: another one has the same name, or it
    // is wider than the caption.
    bool needsCaptionDetails() const;
    // The part of the tile that takes the pointer (its own coordinates).
    QRect hotRegion() const;
    // Masks the tile to its hot region; called whenever its frame changes.
    void updateHotRegion();
    // Accessible help: the opening label, plus the location when the caption is ambiguous.
    QString accessibleHelp() const;
    void showMenu();
    // The caption tooltip's text: the name and, on the next line, the location; empty
    // when the caption identifies the shortcut or while the panel is being edited or dragged.
    QString captionTooltip() const;

    // Tests drive presses through these as the mouse would (positions in tile coordinates).
    void press(QPointF position);
    void dragTo(QPointF position);
    void release(QPointF position);
    void cancelPress();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Press {
        QPointF origin;  // tile coordinates
        bool onCaption = false;
        bool dragging = false;
    };
    void finishPress(std::optional<QPointF> release, bool cancelled);
    QPointF toCanvas(QPointF position) const;
    // While a drag runs and the pointer rests: first after 0.1 s, then every 0.04 s.
    void dragTick();

    QuickLaunchItem item_;
    QuickLaunchViewController& owner_;
    ItemMoreButton* more_;
    QuickLaunchActionButton* rename_;
    bool hovered_ = false;
    std::optional<Press> press_;
    QTimer* dragTimer_;
};

}  // namespace quillon
