#pragma once
// The scrolled content of the to-do list page: the cards, the empty-list message and
// the add slot. A type of its own so that assistive technology reads it as the list
// of every open to-do (TodoListAccessible), built cards or not.
#include <QWidget>

namespace quillon {

class TodoListAccessible;
class TodoListPage;

class TodoListRows final : public QWidget {
    Q_OBJECT

public:
    explicit TodoListRows(TodoListPage& page);

    TodoListPage& page() const { return page_; }
    // The list was drawn again: assistive technology forgets the to-dos that left it
    // and hears of a changed order. Costs nothing while no one has asked for the list.
    void listChanged();

private:
    friend class TodoListAccessible;

    TodoListPage& page_;
    TodoListAccessible* accessible_ = nullptr;  // while one exists
};

}  // namespace quillon
