#pragma once
// The to-do panel: the one view of the to-do panel window. A fixed-width column
// of the header, the error banner and the page (the list, the first-task screen or
// the archive), with the layers above it: the empty-archive text, the drag
// overlay, the toast, the confirmation of a parked action and the timer question.
// It draws from the controller's state and the store and forwards every intent
// to the controller. Escape goes to the controller, which ends the innermost
// activity first and closes the panel last.
//
// The list page and the first-task screens are built by the list feature and put
// into their slots here; until then the slots are empty.
#include <QPointer>
#include <QWidget>
#include <optional>

#include <QDate>

#include "todo-panel/frame/TodoQuestionCard.h"
#include "core/todo/TodoItem.h"
#include "ui-kit/confirmation/PanelQuestionCover.h"
#include "ui-kit/toast/PanelToastPresentation.h"
#include "ui-kit/toast/PanelToastView.h"
#include "todo-panel/model/PendingAction.h"
#include "todo-panel/model/TodoTimerConfirmation.h"

class QLabel;
class QScrollArea;

namespace quillon {

class PanelInlineMessage;
class TodoArchiveContent;
class TodoPanelController;
class TodoPanelHeader;


class PopoverView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 404;

    explicit PopoverView(TodoPanelController& controller, QWidget* parent = nullptr);
    ~PopoverView() override;

    TodoPanelController& controller() const { return controller_; }

    // --- Slots for the list feature --------------------------------------------
    // The list page (also shown on a countdown set-up page, whose to-do card holds the set-up).
    void setListPage(QWidget* page);
    // The first-task screens: shown while no to-do exists on the list page, without
    // and with the new-to-do draft open.
    void setFirstTaskPages(QWidget* emptyState, QWidget* composer);
    // Drawn over the pages while a card is dragged (not hit-testable).
    void setDragOverlay(QWidget* overlay);
    // While a dragged subtask is beyond its to-do: the boundary toast in place of the feedback.
    void setBoundaryToast(const std::optional<QString>& parentTitle);

    // --- Parts, for the shell and tests ------------------------------------------
    TodoPanelHeader* header() const { return header_; }
    QWidget* errorBanner() const { return banner_; }
    PanelInlineMessage* errorMessage() const { return bannerMessage_; }
    QScrollArea* archivePage() const { return archiveScroll_; }
    TodoArchiveContent* archiveContent() const { return archiveContent_; }
    QLabel* emptyArchiveText() const { return emptyArchive_; }
    // The kit's toast on show: the store's feedback (a PanelFeedbackToast) or, while a
    // subtask is dragged beyond its to-do, the boundary toast; none while one slides out.
    PanelToastView* toast() const { return toast_; }
    QWidget* confirmationLayer() const { return confirmation_; }
    TodoQuestionCard* timerQuestion() const { return timerQuestion_; }
    // The page widget on screen now (one of the slots or the archive).
    QWidget* currentPage() const { return currentPage_; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void relayout();
    void syncBanner();
    void syncArchive();
    void syncToast();
    void syncConfirmation();
    void syncTimerQuestion();
    QWidget* choosePage() const;
    void placeSlot(QWidget* widget);

    TodoPanelController& controller_;
    TodoPanelHeader* header_;
    QWidget* banner_;
    PanelInlineMessage* bannerMessage_;
    QWidget* pageArea_;
    QScrollArea* archiveScroll_;
    TodoArchiveContent* archiveContent_;
    QLabel* emptyArchive_;
    QPointer<QWidget> listPage_;
    QPointer<QWidget> firstTaskEmpty_;
    QPointer<QWidget> firstTaskComposer_;
    QPointer<QWidget> dragOverlay_;
    QWidget* currentPage_ = nullptr;

    std::optional<QString> boundaryTitle_;
    PanelToastPresentation toastPresentation_;
    QPointer<PanelToastView> toast_;
    std::optional<QUuid> toastFor_;  // the feedback the toast shows (null id: the boundary toast)
    QPointer<QWidget> confirmation_;
    std::optional<PendingAction> confirmationFor_;
    QPointer<TodoQuestionCard> timerQuestion_;
    PanelQuestionCover cover_{this};  // the header and the page, while a question is open
    std::optional<TodoTimerConfirmation> timerQuestionFor_;
    std::optional<QString> bannerFor_;
    bool bannerIsError_ = true;
    QList<TodoItem> archiveItems_;
    QDate archiveDay_;
};

}  // namespace quillon
