#pragma once
// The list page of the to-do panel: the open to-dos as task cards (the one the menu bar
// shows first), room at the foot of the list, and the add slot that opens a new-to-do
// editor; a short message in the cards' place while no to-do is open. It scrolls only
// when its content does not fit the panel, scrolls to the top when a timer starts on a
// to-do, and brings a to-do into view when a reminder asks to reveal it. It draws from
// the store and the panel's state on every change and keeps nothing of its own, except
// that it closes a draft whose to-do or subtask has gone.
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "todo-panel/list/TodoDragHandles.h"

class QScrollArea;

namespace quillon {

class CompositionEditorSession;
class TodoAddButton;
class TodoDraftTargetWatch;
class TodoEditorRow;
class TodoEmptyListMessage;
class TodoListHost;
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
    QWidget* content() const { return content_; }
    TodoTaskCard* card(const QUuid& itemID) const { return cards_.value(itemID); }
    // The cards in list order.
    QList<TodoTaskCard*> cards() const;
    TodoAddButton* addButton() const { return add_; }
    TodoEditorRow* taskEditorRow() const { return taskEditor_; }
    TodoEmptyListMessage* emptyList() const { return empty_; }
    CompositionEditorSession& editorSession() const { return *session_; }
    // The height of the scrolled content, and whether the user may scroll it.
    double contentHeight() const { return contentHeight_; }
    bool scrollingEnabled() const;
    // A card's frame in this page's coordinates (for dragging and for the reminder editor's anchor).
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void scrollToTop();
    void reveal(const QUuid& itemID);

    TodoListHost& host_;
    CompositionEditorSession* session_;
    TodoDraftTargetWatch* watch_;
    TodoDragInstaller installer_;
    QScrollArea* scroll_;
    QWidget* content_;
    QHash<QUuid, TodoTaskCard*> cards_;
    QList<QUuid> order_;
    TodoEmptyListMessage* empty_;
    TodoAddButton* add_;
    TodoEditorRow* taskEditor_ = nullptr;
    double contentHeight_ = 0;
    QHash<QUuid, double> offsets_;
    std::optional<QUuid> hidden_;
    std::optional<QUuid> lastSessionItem_;
    bool rendering_ = false;
};

}  // namespace quillon
