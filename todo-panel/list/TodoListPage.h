#pragma once
// The list page of the to-do panel: the open to-dos as task cards (the one the menu bar
// shows first), room at the foot of the list, and the add slot that opens a new-to-do
// editor; a short message in the cards' place while no to-do is open. It scrolls only
// when its content does not fit the panel, scrolls to the top when a timer starts on a
// to-do, and brings a to-do into view when a reminder asks to reveal it. It draws from
// the store and the panel's state on every change and keeps nothing of its own, except
// that it closes a draft whose to-do or subtask has gone.
//
// Cards stand where the height arithmetic puts them, and only those on screen (with a
// margin) are built, plus any card that holds the draft, the keyboard, the reminder
// editor, the countdown set-up or a drag. A card scrolled away is dropped and built
// again from the store and the panel's state when it comes back, so a long list costs
// no more than a short one. Assistive technology reads every listed to-do all the same
// (TodoListAccessible).
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "core/todo/TodoItem.h"

#include "todo-panel/list/TodoDragHandles.h"

class QScrollArea;

namespace quillon {

class CompositionEditorSession;
class TodoAddButton;
class TodoDraftTargetWatch;
class TodoEditorRow;
class TodoEmptyListMessage;
class TodoListHost;
class TodoListRows;
class TodoTaskCard;

class TodoListPage final : public QWidget {
    Q_OBJECT

public:
    explicit TodoListPage(TodoListHost& host, QWidget* parent = nullptr);
    ~TodoListPage() override;

    // Where the reorder feature picks up drags (grips and titles); applied to every
    // card and subtask row, also those made later.
    void setDragInstaller(TodoDragInstaller installer);

    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* content() const;
    TodoListHost& host() const { return host_; }
    // A listed to-do's card while it is built (see above), else nullptr.
    TodoTaskCard* card(const QUuid& itemID) const { return cards_.value(itemID); }
    // The built cards in list order.
    QList<TodoTaskCard*> cards() const;
    // Every listed to-do in list order, built or not, and a listed to-do as drawn (null
    // for an id that is not listed).
    const QList<QUuid>& order() const { return order_; }
    const TodoItem* listedItem(const QUuid& itemID) const;
    // A listed to-do's card where it rests, in the content's coordinates, from the height
    // arithmetic (whether the card is built or not); empty for an id that is not listed.
    QRectF cardSlot(const QUuid& itemID) const;
    TodoAddButton* addButton() const { return add_; }
    TodoEditorRow* taskEditorRow() const { return taskEditor_; }
    TodoEmptyListMessage* emptyList() const { return empty_; }
    CompositionEditorSession& editorSession() const { return *session_; }
    // The height of the scrolled content, and whether the user may scroll it.
    double contentHeight() const { return contentHeight_; }
    bool scrollingEnabled() const;
    // A card's frame as drawn (with its drag offset) in this page's coordinates.
    QRect cardFrame(const QUuid& itemID) const;
    // The visible part of the list in this page's coordinates.
    QRect viewportFrame() const;

    // During a drag (the reorder feature): how far a card stands from its place, and the
    // card drawn by the drag itself instead, left empty in place. Kept across redraws.
    void setCardOffset(const QUuid& itemID, double offset);
    void setHiddenCard(const std::optional<QUuid>& itemID);
    void clearDragPresentation();

    // Draws everything again from the store and the panel's state.
    void render();
    // Scrolls a listed to-do's card to the middle of the list (building it) and puts the
    // keyboard on its first control.
    void focusCard(const QUuid& itemID);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the cards the window and the pins ask for, drops the others, and moves each
    // to its place; `refresh` also brings the cards that stay up to the latest state.
    void place(bool refresh);
    void placeOnce(bool refresh);
    QSet<QUuid> pinnedCards() const;
    // Tab walks the built cards' controls in list order, then the add slot.
    void chainFocus();
    void tick();
    void scrollToTop();
    void reveal(const QUuid& itemID);

    TodoListHost& host_;
    CompositionEditorSession* session_;
    TodoDraftTargetWatch* watch_;
    TodoDragInstaller installer_;
    QScrollArea* scroll_;
    TodoListRows* content_;
    QHash<QUuid, TodoTaskCard*> cards_;  // the built ones
    QList<TodoTaskCard*> spares_;       // hidden, to show the next to-do scrolled in
    QList<QUuid> order_;
    QList<TodoItem> items_;             // as listed, for building a card
    QList<double> tops_;                // each card's resting top, then the cards' end
    QHash<QUuid, qsizetype> index_;
    bool placing_ = false;
    bool placeAgain_ = false;
    bool refreshAgain_ = false;
    TodoEmptyListMessage* empty_;
    TodoAddButton* add_;
    TodoEditorRow* taskEditor_ = nullptr;
    double contentHeight_ = 0;
    double estimate_ = 0;  // the panel's estimate of the list, as of the last redraw
    QHash<QUuid, double> offsets_;
    std::optional<QUuid> hidden_;
    std::optional<QUuid> lastSessionItem_;
    bool rendering_ = false;
};

}  // namespace quillon
