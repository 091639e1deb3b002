/*
 * Presents the to-do list to assistive tools as a list with one item per to-do, including to-dos
 * whose card is not built. The tree runs from the rows widget to an item and from there to its
 * card, if there is one; other visible widgets of the rows follow after the items. Items are made
 * on demand and kept by ID in Qt's accessibility cache, so asking twice gives the same object.
 * listChanged drops the items of to-dos that have left and announces a new order.
 */
#include "todo-panel/list/TodoListAccessible.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QWindow>

#include "core/store/AppStore.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/list/TodoListHost.h"
#include "todo-panel/list/TodoListPage.h"
#include "todo-panel/list/TodoListRows.h"

namespace quillon {

namespace {

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* listFactory(const QString&, QObject* object) {
    if (auto* rows = qobject_cast<TodoListRows*>(object)) return new TodoListAccessible(rows);
    if (auto* card = qobject_cast<TodoTaskCard*>(object)) return new TodoTaskCardAccessible(card);
    return nullptr;
}

// One listed to-do, built or not. It reads everything from the page when asked, so it
// never shows a stale title or place; once its to-do has left the list it is invalid.
class TodoListItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TodoListItemAccessible(TodoListPage* page, const QUuid& itemID) : page_(page), itemID_(itemID) {}

    const QUuid& itemID() const { return itemID_; }

    bool isValid() const override { return page_ && page_->listedItem(itemID_); }
    // No QObject stands behind an item, since its card may not exist. Qt therefore cannot find it
    // from an object, and the list registers it and keeps its ID.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return page_ && page_->window() ? page_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return page_ ? QAccessible::queryAccessibleInterface(page_->content()) : nullptr;
    }
    int childCount() const override { return card() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        TodoTaskCard* built = card();
        return index == 0 && built ? QAccessible::queryAccessibleInterface(built) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        TodoTaskCard* built = card();
        // Compared by the widget behind the interface, not by interface address.
        return built && child && child->object() == built ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* built = child(0);
        return built && built->rect().contains(x, y) ? built : nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override {
        const TodoItem* item = page_ ? page_->listedItem(itemID_) : nullptr;
        if (!item || t != QAccessible::Name) return QString();
        return item->title;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!page_) return {};
        const QRectF slot = page_->cardSlot(itemID_);
        if (slot.isEmpty()) return {};
        // The slot is in the coordinates of the page's content, while accessibility wants screen
        // coordinates; the size is carried over as it is.
        return QRect(page_->content()->mapToGlobal(slot.topLeft().toPoint()), slot.size().toSize());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const TodoItem* item = page_ ? page_->listedItem(itemID_) : nullptr;
        if (!item) {
            state.invalid = true;
            return state;
        }
        const TodoListHost& host = page_->host();
        state.selectable = true;
        state.selected = host.store().snapshot().selectedID == itemID_;
        state.focusable = true;
        // A to-do without subtasks reports neither expanded nor collapsed, because there is
        // nothing to open.
        if (!item->subtasks.isEmpty()) {
            state.expandable = true;
            const bool expanded = host.effectiveExpanded().contains(itemID_);
            state.expanded = expanded;
            state.collapsed = !expanded;
        }
        // An item is offscreen when the page is hidden or when its card's frame lies wholly
        // outside the viewport, as after scrolling.
        state.offscreen = !page_->isVisible() || !page_->cardFrame(itemID_).intersects(page_->viewportFrame());
        // Only the object that has the keyboard says so: a control of the card reads as
        // itself, never as the item around it (which would read the same for each of them).
        const QWidget* focus = QApplication::focusWidget();
        TodoTaskCard* built = card();
        state.focused = built && focus == built;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed because the result is a void pointer: the action interface is a
        // second base class, whose address can differ from that of this object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == setFocusAction() && page_) page_->focusCard(itemID_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TodoTaskCard* card() const { return page_ ? page_->card(itemID_) : nullptr; }

    QPointer<TodoListPage> page_;
    QUuid itemID_;
};

}  // namespace

TodoListAccessible::TodoListAccessible(TodoListRows* rows) : QAccessibleWidget(rows, QAccessible::List) {
    rows->accessible_ = this;
    // Starting from the present order keeps the first listChanged from announcing a reorder that
    // did not happen.
    order_ = rows->page().order();
}

// The items stay with the cache, which deletes them when the application ends; those
// of to-dos that left the list go in listChanged().
TodoListAccessible::~TodoListAccessible() {
    // The widget may already be gone, in which case there is no back pointer to clear.
    if (auto* rows = static_cast<TodoListRows*>(widget())) rows->accessible_ = nullptr;
}

void TodoListAccessible::install() {
    // The static initialiser runs once, so repeated calls do not register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TodoListPage* TodoListAccessible::page() const {
    auto* rows = static_cast<TodoListRows*>(widget());
    return rows ? &rows->page() : nullptr;
}

QList<QWidget*> TodoListAccessible::trailing() const {
    QList<QWidget*> result;
    const QWidget* rows = widget();
    if (!rows) return result;
    for (QObject* child : rows->children()) {
        auto* shown = qobject_cast<QWidget*>(child);
        // Cards are left out because they are reached through their items. isHidden asks whether
        // the widget itself was hidden, so these widgets still count while the whole panel is not
        // shown.
        if (!shown || shown->isHidden() || qobject_cast<TodoTaskCard*>(shown)) continue;
        result.append(shown);
    }
    // Sorted from top to bottom, since the order of children() follows creation and stacking;
    // widgets at the same height keep that order.
    std::stable_sort(result.begin(), result.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    return result;
}

int TodoListAccessible::childCount() const {
    const TodoListPage* list = page();
    return list ? int(list->order().size() + trailing().size()) : 0;
}

QAccessibleInterface* TodoListAccessible::child(int index) const {
    const TodoListPage* list = page();
    if (!list || index < 0) return nullptr;
    const qsizetype count = list->order().size();
    // Items take the first indexes. With 5 to-dos and 2 trailing widgets, index 4 is the last
    // to-do, index 6 is rest[1], and index 7 gives null.
    if (index < count) return item(list->order()[index]);
    const QList<QWidget*> rest = trailing();
    return index - count < rest.size() ? QAccessible::queryAccessibleInterface(rest[index - count]) : nullptr;
}

int TodoListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const TodoListPage* list = page();
    if (!list || !child) return -1;
    if (const auto* listed = dynamic_cast<const TodoListItemAccessible*>(child)) {
        const auto found = items_.constFind(listed->itemID());
        // An item counts as a child only if it is the one registered for its ID in this list, so
        // an item of another list gives -1.
        if (found == items_.constEnd() || QAccessible::accessibleInterface(*found) != child) return -1;
        return int(list->order().indexOf(listed->itemID()));
    }
    // An interface with no widget behind it casts to null, which is not in the list, and so gives
    // -1.
    const qsizetype at = trailing().indexOf(qobject_cast<QWidget*>(child->object()));
    return at < 0 ? -1 : int(list->order().size() + at);
}

QAccessibleInterface* TodoListAccessible::childAt(int x, int y) const {
    const TodoListPage* list = page();
    if (!list) return nullptr;
    const QPoint global(x, y);
    // Found from the slots, so only the item hit is made.
    const QPointF inRows = list->content()->mapFromGlobal(QPointF(global));
    for (const QUuid& id : list->order()) {
        if (list->cardSlot(id).contains(inRows)) return item(id);
    }
    for (QWidget* rest : trailing()) {
        if (QRect(rest->mapToGlobal(QPoint(0, 0)), rest->size()).contains(global)) {
            return QAccessible::queryAccessibleInterface(rest);
        }
    }
    return nullptr;
}

// Returns the one item for a listed to-do, making and registering it on first use. An ID that Qt
// no longer knows is treated as not found, and the insert below replaces it. A to-do that is not
// listed gives null, so no item is made for it.
QAccessibleInterface* TodoListAccessible::item(const QUuid& itemID) const {
    TodoListPage* list = page();
    if (!list || !list->listedItem(itemID)) return nullptr;
    if (const auto found = items_.constFind(itemID); found != items_.constEnd()) {
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(*found)) return known;
    }
    auto* made = new TodoListItemAccessible(list, itemID);
    items_.insert(itemID, QAccessible::registerAccessibleInterface(made));
    return made;
}

void TodoListAccessible::listChanged() {
    const TodoListPage* list = page();
    if (!list) return;
    for (auto it = items_.begin(); it != items_.end();) {
        if (list->listedItem(it.key())) {
            ++it;
            continue;
        }
        // The event goes out first, because it refers to the interface that the next step deletes.
        if (QAccessibleInterface* gone = QAccessible::accessibleInterface(it.value())) {
            QAccessibleEvent event(gone, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
        }
        QAccessible::deleteAccessibleInterface(it.value());
        // erase returns the next entry, so the loop must not advance as well.
        it = items_.erase(it);
    }
    // A change that leaves the order alone, such as a new title, is not announced as a reorder.
    if (list->order() == order_) return;
    order_ = list->order();
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

TodoTaskCardAccessible::TodoTaskCardAccessible(TodoTaskCard* card) : QAccessibleWidget(card, QAccessible::Grouping) {}

QAccessibleInterface* TodoTaskCardAccessible::parent() const {
    auto* card = static_cast<TodoTaskCard*>(widget());
    QWidget* rows = card ? card->parentWidget() : nullptr;
    // The static cast relies on listFactory having made the interface for the rows, so install
    // must have run before any is asked for.
    auto* list = qobject_cast<TodoListRows*>(rows) ? static_cast<TodoListAccessible*>(QAccessible::queryAccessibleInterface(rows))
                                                   : nullptr;
    // Going through item() makes the card's parent the same object the list hands out as its
    // child, so walking up and walking down agree. Outside a list, or for a to-do no longer
    // listed, the widget's usual parent is used.
    QAccessibleInterface* listed = list ? list->item(card->item().id) : nullptr;
    return listed ? listed : QAccessibleWidget::parent();
}

QString TodoTaskCardAccessible::text(QAccessible::Text t) const {
    auto* card = static_cast<TodoTaskCard*>(widget());
    if (t == QAccessible::Name && card) return card->item().title;
    return QAccessibleWidget::text(t);
}

}  // namespace quillon
