#pragma once
// A motto row's three-dot button and the native menu it opens: edit, move to the other
// region, archive, delete. The menu is built anew for every opening from the row's
// latest motto and dropped when it closes; while it is open the button draws its open
// state. It does nothing to the motto itself: a chosen entry runs the row's callback of
// the same name once the menu has closed. A blocked or disabled button opens nothing.
#include <QWidget>
#include <functional>

#include "mottos/model/MottoItem.h"

class QMenu;

namespace quillon {

class ItemMoreButton;

enum class MottoMenuCommand { edit, move, archive, deleteItem };

struct MottoItemMenuCallbacks {
    std::function<void()> edit;
    std::function<void()> move;
    std::function<void()> archive;
    std::function<void()> deleteItem;
};

class MottoItemMenu final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSide = 30;

    explicit MottoItemMenu(QWidget* parent = nullptr);

    void setItem(const MottoItem& item);
    const MottoItem& item() const { return item_; }
    void setCallbacks(MottoItemMenuCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    void setInteractionBlocked(bool blocked);
    bool interactionBlocked() const;

    ItemMoreButton* button() const { return button_; }
    // A new menu of the entries for the current motto; each action carries its
    // command in `data()`, separators carry none. The caller owns it.
    QMenu* makeMenu() const;
    // Runs the callback of a chosen entry.
    void perform(MottoMenuCommand command);
    // The button's action: opens the menu under the button and waits until it closes.
    void open();

private:
    ItemMoreButton* button_;
    MottoItem item_;
    MottoItemMenuCallbacks callbacks_;
};

}  // namespace quillon
