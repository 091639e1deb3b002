#pragma once
// The content of the motto panel: the header over the current page (first use, the
// focused composer, or the list with its archive page), and over them the empty-archive
// notice, the floating copy of a dragged row, the toast and the deletion confirmation.
// It draws the controller's and the store's state and forwards Escape, appearing,
// disappearing and the application resigning active to the controller.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "motto-panel/MottoPanelController.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/confirmation/PanelDeletionConfirmation.h"
#include "ui-kit/confirmation/PanelQuestionCover.h"
#include "ui-kit/toast/PanelFeedbackToast.h"
#include "ui-kit/toast/PanelToastPresentation.h"

class QLabel;

namespace quillon {

class MottoDragPreview;
class MottoEmptyPage;
class MottoFocusedComposer;
class MottoListPage;
class MottoPanelHeader;
class PanelViewport;
class TimerSource;

class MottoPopoverView final : public QWidget {
    Q_OBJECT

public:
    // `dragScrollTimers` make the drag's auto-scroll timer; the toast slides on `clock`
    // and `timers`, reduced as the controller says.
    MottoPopoverView(MottoPanelController& controller, TimerSource& dragScrollTimers, const Clock& clock,
                     TimerSource& timers, QWidget* parent = nullptr);
    ~MottoPopoverView() override;

    MottoPanelController& controller() const { return controller_; }
    MottoPanelHeader* header() const { return header_; }
    MottoEmptyPage* emptyPage() const;
    MottoFocusedComposer* focusedComposer() const;
    MottoListPage* listPage() const;
    QLabel* emptyArchiveNotice() const { return notice_; }
    MottoDragPreview* dragPreview() const { return preview_; }
    PanelFeedbackToast* toast() const { return toast_; }
    PanelDeletionConfirmation* confirmation() const { return confirmation_; }
    // The page under the header.
    QWidget* page() const { return page_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage();
    void followStore();
    void showToast();
    void showConfirmation();
    void applyMinimumHeight();
    void rebuildForEnvironment();
    // The empty archive's notice in the secondary colour of the panel's scheme.
    void colorNotice();

    MottoPanelController& controller_;
    TimerSource& dragScrollTimers_;
    PanelViewport* viewport_;
    QWidget* column_;
    MottoPanelHeader* header_;
    QWidget* page_ = nullptr;
    std::optional<MottoPanelPage> pageKind_;
    QLabel* notice_;
    MottoDragPreview* preview_;
    PanelToastPresentation toastPresentation_;
    QPointer<PanelFeedbackToast> toast_;
    QPointer<PanelDeletionConfirmation> confirmation_;
    PanelQuestionCover cover_{this};
    bool environmentChanged_ = false;
    // The panel's look and language the page was last made for.
    PanelEnvironment madeFor_;
};

}  // namespace quillon
