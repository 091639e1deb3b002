/*
 * Builds the panel's widgets once, then lets signals from the store and the controller redraw them
 * from current state. Store changes swap the page under the header, show or hide the notice and
 * feed the toast; a change of the item being deleted opens or closes the question. The overlays
 * are siblings of the scrolled column, so slots that change one raise what must stay above it. A
 * change of look sets a flag and rebuilds the page, at once or when the open draft closes.
 */
#include "motto-panel/MottoPopoverView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoDragPreview.h"
#include "motto-panel/MottoEmptyPage.h"
#include "motto-panel/MottoFocusedComposer.h"
#include "motto-panel/MottoListPage.h"
#include "motto-panel/MottoPanelHeader.h"
#include "motto-panel/MottoPanelTexts.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "shell/panel/MenuBarPanelSizing.h"
#include "ui-kit/confirmation/PanelDeletionConfirmation.h"
#include "ui-kit/panel/PanelBackground.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/toast/PanelFeedbackToast.h"
#include "ui-kit/viewport/PanelViewport.h"

namespace quillon {

MottoPopoverView::MottoPopoverView(MottoPanelController& controller, TimerSource& dragScrollTimers,
                                   const Clock& clock, TimerSource& timers, QWidget* parent)
    : QWidget(parent), controller_(controller), dragScrollTimers_(dragScrollTimers),
      toastPresentation_([&controller] { return controller.reduceMotion(); }, clock, timers) {
    setObjectName(QStringLiteral("motto-panel"));
    // Read before any page is made, so that event() can tell whether a later parent has a look
    // different from the one the page was built in.
    madeFor_ = PanelEnvironment::of(this);
    setFixedWidth(int(MottoPanelController::kWidth));
    // The panel takes the keys its controls leave (Escape), but is never a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    // Made before the other children because later siblings are stacked above earlier ones.
    new PanelBackground(this);

    viewport_ = new PanelViewport(this);
    // Whatever is added to the cover is what the deletion question covers. The preview, the toast
    // and the question itself are left out.
    cover_.add(viewport_);
    column_ = new QWidget;
    column_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    header_ = new MottoPanelHeader(controller, column_);
    stack->addWidget(header_);
    viewport_->setContent(column_);

    notice_ = new QLabel(MottoPanelTexts::kEmptyArchive, this);
    notice_->setObjectName(QStringLiteral("motto-empty-archive"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setFont(fontOfPixelSize(14));
    colorNotice();
    // The notice is stretched over the whole panel in resizeEvent, so without this it would
    // swallow clicks meant for the header and the page.
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_.add(notice_, QAccessible::StaticText);

    preview_ = new MottoDragPreview(controller, this);

    MottoStore& store = controller.store();
    connect(&store, &MottoStore::archivePageChanged, this, &MottoPopoverView::followStore);
    connect(&store, &MottoStore::draftChanged, this, &MottoPopoverView::followStore);
    // Makes up for a change of look that came while a draft was open. Slots run in the order they
    // were connected, so followStore has already dealt with the change when this one runs.
    connect(&store, &MottoStore::draftChanged, this, &MottoPopoverView::rebuildForEnvironment);
    connect(&store, &MottoStore::errorChanged, this, &MottoPopoverView::followStore);
    connect(&store, &MottoStore::snapshotChanged, this, &MottoPopoverView::followStore);
    connect(&store, &MottoStore::feedbackChanged, this, &MottoPopoverView::showToast);
    // The title of the toast's action depends on whether the archive page is open, so a visible
    // toast needs new content when that changes.
    connect(&store, &MottoStore::archivePageChanged, this, &MottoPopoverView::showToast);
    connect(&controller, &MottoPanelController::deletingChanged, this, &MottoPopoverView::showConfirmation);
    connect(&controller.sizing(), &MenuBarPanelSizing::maximumHeightChanged, this,
            &MottoPopoverView::applyMinimumHeight);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) controller_.resignActive();
    });
    // Signals report only later changes; these calls bring in the state the store and the
    // controller already hold.
    applyMinimumHeight();
    followStore();
    showToast();
}

MottoPopoverView::~MottoPopoverView() = default;

void MottoPopoverView::applyMinimumHeight() {
    // A panel allowed less height than kMinimumHeight takes that smaller maximum, so its minimum
    // cannot exceed it. With a maximum of 300.6 and a minimum of 400 the result is 300: int() cuts
    // the fraction and never rounds up past the limit.
    setMinimumHeight(int(std::min(controller_.sizing().maximumHeight(), MottoPanelController::kMinimumHeight)));
}

// The casts give null when another kind of page is shown.
MottoEmptyPage* MottoPopoverView::emptyPage() const { return qobject_cast<MottoEmptyPage*>(page_); }
MottoListPage* MottoPopoverView::listPage() const { return qobject_cast<MottoListPage*>(page_); }
// The composer sits inside a plain frame widget, so it is searched for below the page rather than
// cast from it.
MottoFocusedComposer* MottoPopoverView::focusedComposer() const {
    return page_ ? page_->findChild<MottoFocusedComposer*>() : nullptr;
}

void MottoPopoverView::followStore() {
    showPage();
    const MottoStore& store = controller_.store();
    notice_->setVisible(store.archivePage() && store.snapshot().archived().isEmpty());
    // Each raise() puts its widget on top of the previous one, so the order here is the stacking
    // order, with the deletion question topmost.
    notice_->raise();
    preview_->raise();
    if (toast_) toast_->raise();
    if (confirmation_) confirmation_->raise();
}

void MottoPopoverView::showPage() {
    const MottoPanelPage kind = controller_.page();
    // An unchanged kind keeps the page and any editor inside it, although followStore calls this
    // on every store change. pageKind_ starts empty, so the first call always builds a page.
    if (pageKind_ == kind) return;
    pageKind_ = kind;
    if (page_) {
        // The old page may be the sender of this change (a save from its editor).
        page_->hide();
        // A hidden widget takes no room in the layout, so the old page can wait for the event loop
        // beside its successor.
        page_->deleteLater();
    }
    MottoStore& store = controller_.store();
    switch (kind) {
    case MottoPanelPage::empty:
        page_ = new MottoEmptyPage(store, column_);
        break;
    case MottoPanelPage::focusedComposer: {
        page_ = new QWidget(column_);
        page_->setObjectName(QStringLiteral("motto-focused-page"));
        auto* frame = new QVBoxLayout(page_);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(new MottoFocusedComposer(controller_, page_));
        break;
    }
    case MottoPanelPage::list:
        page_ = new MottoListPage(controller_, this, dragScrollTimers_, column_);
        break;
    }
    page_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The stretch of 1 gives the page the height left over, while the header keeps its own.
    static_cast<QVBoxLayout*>(column_->layout())->addWidget(page_, 1);
    // A child added to a parent that is already visible stays hidden until it is shown.
    page_->show();
}

void MottoPopoverView::showToast() {
    MottoStore& store = controller_.store();
    const std::optional<Feedback>& feedback = store.feedback();
    if (!feedback) {
        toastPresentation_.dismiss();
        return;
    }
    // The callbacks outlive this call, so they hold a pointer to the store and no reference to a
    // local.
    MottoStore* target = &store;
    PanelFeedbackToastContent content;
    content.feedback = *feedback;
    content.actionTitle = MottoPanelTexts::toastActionTitle(*feedback, store.archivePage());
    if (feedback->offersUndo) {
        content.action = [target] { target->undo(); };
    } else {
        content.action = [target] {
            target->setArchivePage(false);
            target->dismissFeedback();
        };
    }
    content.dismiss = [target] { target->dismissFeedback(); };
    content.onInteractionChange = [target](bool active) { target->pauseFeedback(active); };
    // toast_ may still be alive without being the one presented. Only the presented toast is
    // updated in place; otherwise a new one is made.
    if (toast_ && toastPresentation_.presented() == toast_) {
        toast_->setContent(content);
    } else {
        toast_ = new PanelFeedbackToast(content);
    }
    toastPresentation_.present(toast_, this);
    if (confirmation_) confirmation_->raise();
}

void MottoPopoverView::showConfirmation() {
    const std::optional<MottoItem>& deleting = controller_.deleting();
    if (!deleting) {
        cover_.uncover();
        // The question's own buttons call cancelDelete and confirmDelete, which can lead back here
        // while the button is still handling its click, so deletion waits. Clearing the pointer at
        // once makes the next request build a new question instead of reusing the dying one.
        if (confirmation_) confirmation_->deleteLater();
        confirmation_ = nullptr;
        return;
    }
    MottoPanelController* panel = &controller_;
    PanelDeletionConfirmationContent content{MottoPanelTexts::kDeleteTitle,
                                             MottoPanelTexts::deleteDetail(deleting->text),
                                             MottoPanelTexts::kDeletePrefix, [panel] { panel->cancelDelete(); },
                                             [panel] { panel->confirmDelete(); }};
    // When the item changes while the question is open, the same widget takes the new text and no
    // second one is stacked.
    if (confirmation_) {
        confirmation_->setContent(content);
    } else {
        confirmation_ = new PanelDeletionConfirmation(content, this);
    }
    // Covered while the focus is still where the question will give it back.
    cover_.cover();
    confirmation_->show();
    confirmation_->raise();
}

bool MottoPopoverView::event(QEvent* event) {
    // The notice is recoloured on every change of parent or environment, even when the page need
    // not be rebuilt or must wait for a draft.
    if (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange) colorNotice();
    // A view made before it joined its panel made its page in another look: joining one
    // whose look differs counts as a change of look.
    const bool joinedAnotherLook = event->type() == QEvent::ParentChange && PanelEnvironment::of(this) != madeFor_;
    if (event->type() == PanelEnvironmentChangeEvent::type() || joinedAnotherLook) {
        environmentChanged_ = true;
        rebuildForEnvironment();
    }
    return QWidget::event(event);
}

void MottoPopoverView::colorNotice() {
    // In the scheme of the panel it is in, made to read there.
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    QPalette colours = notice_->palette();
    colours.setColor(QPalette::WindowText,
                     legibleInk(mottoColor(MottoVisualStyle::secondary(), this), colors.surface, kSmallTextRatio));
    notice_->setPalette(colours);
}

// Reached from event() and from draftChanged. The flag carries the request from one to the other,
// and without it a closing draft rebuilds nothing.
void MottoPopoverView::rebuildForEnvironment() {
    // Texts and colours are chosen when the page is made: a new language or scheme makes
    // it again, but never under an open draft, whose editor holds the user's composition.
    if (!environmentChanged_ || controller_.store().draft()) return;
    environmentChanged_ = false;
    madeFor_ = PanelEnvironment::of(this);
    // Forgetting the kind makes showPage build a new page even though the controller still asks
    // for the same one.
    pageKind_.reset();
    header_->rebuild();
    showPage();
    // Its own call to showPage finds the kind unchanged and returns; what remains is the notice's
    // visibility and the stacking order.
    followStore();
}

void MottoPopoverView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        controller_.escape();
        // Accepted so that the key does not travel on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MottoPopoverView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    controller_.appear();
}

void MottoPopoverView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    controller_.disappear();
}

void MottoPopoverView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Neither widget is in a layout of this view, so both are fitted by hand at each resize.
    viewport_->setGeometry(rect());
    notice_->setGeometry(rect());
}

}  // namespace quillon
