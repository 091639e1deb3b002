#pragma once
// A to-do's three-dot button and the native menu it opens. The menu is built from the
// latest values each time it opens, filled again when the panel's look or language
// changes while it is shown, and discarded when it closes; while it is shown the
// button draws its open state. A chosen entry's command reaches the panel once the menu
// has closed; the reminder entry's only on the next turn of the event loop, so that the
// reminder editor opens after the menu has gone.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "todo-panel/card/TodoItemMenuModel.h"

class QMenu;

namespace quillon {

class ItemMoreButton;
struct PanelEnvironment;

class TodoItemMenu final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSide = 30;

    explicit TodoItemMenu(QWidget* parent = nullptr);

    void setValues(const TodoItemMenuValues& values);
    const TodoItemMenuValues& values() const { return values_; }
    void setOnCommand(std::function<void(TodoItemMenuCommand)> onCommand) { onCommand_ = std::move(onCommand); }
    // In sort mode the button takes no clicks.
    void setInteractive(bool interactive);

    // The button, which also anchors the reminder editor.
    ItemMoreButton* button() const { return button_; }
    // A new menu of the current entries in the interface language; its actions carry
    // their command in `data()`. The caller owns it.
    QMenu* makeMenu() const;
    // What choosing an entry does, after the menu has closed.
    void perform(TodoItemMenuCommand command);
    // Opens the menu under the button and waits until it closes.
    void open();

private:
    void refreshButton();
    static void fill(QMenu& menu, const TodoItemMenuValues& values, const PanelEnvironment& environment);

    ItemMoreButton* button_;
    TodoItemMenuValues values_;
    std::function<void(TodoItemMenuCommand)> onCommand_;
};

}  // namespace quillon
