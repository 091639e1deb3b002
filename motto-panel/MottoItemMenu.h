#pragma once
// A motto row's three-dot button and the native menu it opens: edit, move to the other
// region, archive, delete. The menu is built anew for every opening from the row's
// latest motto, filled again when the panel's look changes while it is open, and
// dropped when it closes; while it is open the button draws its open state. It does
// nothing to the motto itself: a chosen entry runs the row's callback of the same name
// once the menu has closed, even when the panel remade the row meanwhile (the callbacks
// are the motto's, not the row's). A blocked or disabled button opens nothing.
#include <QWidget>
#include <functional>

#include "mottos/model/MottoItem.h"

class QMenu;

namespace quillon {

class ItemMoreButton;
struct PanelEnvironment;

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
    static void fill(QMenu& menu, const MottoItem& item, const PanelEnvironment& environment);
    static void run(const MottoItemMenuCallbacks& callbacks, MottoMenuCommand command);

    ItemMoreButton* button_;
    MottoItem item_;
    MottoItemMenuCallbacks callbacks_;
};

}  // namespace quillon
