#pragma once
// What assistive technology sees of the to-do list. The list builds only the cards
// near the screen, so the accessible tree is made from the list's order, not from its
// widgets: a list with one item per open to-do, in list order, whether or not its card
// is built, followed by what stands under the cards (the empty-list message, the add
// button or the new-to-do editor).
//
// Each item is named by its to-do's title and tells its state (selected for the to-do
// the panel leads with, expandable and expanded or collapsed when it has subtasks, off
// screen while its slot lies outside the visible list, focused while the keyboard is in
// its card) and its place (its index, and its slot on screen from the height
// arithmetic, built or not). A built card is the item's one child, holding the card's
// controls; giving an item the focus scrolls its card into view and puts the keyboard
// on its first control.
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>

namespace quillon {

class TodoListPage;
class TodoListRows;
class TodoTaskCard;

class TodoListAccessible final : public QAccessibleWidget {
public:
    explicit TodoListAccessible(TodoListRows* rows);
    ~TodoListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The item of a listed to-do (made on first use and kept while it is listed).
    QAccessibleInterface* item(const QUuid& itemID) const;
    // After every redraw: drops the items of to-dos no longer listed and, when the order
    // changed, tells assistive technology.
    void listChanged();

    // Makes the list's rows and cards answer with these interfaces; safe to call again.
    static void install();

private:
    TodoListPage* page() const;
    QList<QWidget*> trailing() const;

    mutable QHash<QUuid, QAccessible::Id> items_;
    QList<QUuid> order_;  // as last announced
};

// A built task card as assistive technology sees it: one element holding the card's
// controls, whose parent is its to-do's item in the list.
class TodoTaskCardAccessible final : public QAccessibleWidget {
public:
    explicit TodoTaskCardAccessible(TodoTaskCard* card);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
};

}  // namespace quillon
