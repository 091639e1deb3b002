/*
 * Builds the to-do panel's frame and keeps its widgets in step with the controller. The
 * constructor makes the header, banner and archive, while the list page, first-task pages and drag
 * overlay are handed in later through setters. Controller changes go through render(), which picks
 * the page, runs the sync steps and ends with relayout(), where geometry and stacking are set. The
 * sync steps remember what they last showed, so repeated renders do not rebuild the banner, toast
 * or questions. User actions travel back to the controller through callbacks, whose state change
 * brings about the next render.
 */
#include "todo-panel/frame/PopoverView.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "todo-panel/archive/TodoArchiveContent.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoPanelHeader.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "ui-kit/confirmation/PanelDeletionConfirmation.h"
#include "todo-panel/heights/TodoArchiveLayout.h"
#include "todo-panel/heights/TodoPanelHeights.h"
#include "todo-panel/model/PendingActionQuestion.h"
#include "todo-panel/model/TodoFeedbackPresentation.h"
#include "todo-panel/model/TodoPanelText.h"
#include "ui-kit/messages/PanelInlineMessage.h"
#include "ui-kit/panel/PanelBackground.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelFocusRoot.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextLayout.h"
#include "ui-kit/toast/PanelFeedbackToast.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"

namespace quillon {

namespace {

constexpr int kHeaderHeight = 62;
constexpr double kBannerInset = 23;
constexpr double kBannerTint = 0.055;
constexpr int kFirstTaskHorizontal = 24;
constexpr int kFirstTaskBottom = 62;

// The banner's red tint behind an error; a delivery notice stands on the plain surface.
class BannerBackground final : public QWidget {
public:
    using QWidget::QWidget;
    void setTinted(bool tinted) {
        // Render sets this on every pass, so an unchanged value skips the repaint.
        if (tinted_ == tinted) return;
        tinted_ = tinted;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!tinted_) return;
        QPainter painter(this);
        QColor tint = PanelEnvironment::of(this).colors().red;
        tint.setAlphaF(kBannerTint);
        painter.fillRect(rect(), tint);
    }

private:
    bool tinted_ = true;
};

// A layer over the whole panel that takes every click, holding a confirmation card
// that fills it (each card dims the panel and centres its own card).
class ConfirmationLayer final : public QWidget {
public:
    ConfirmationLayer(QWidget* parent) : QWidget(parent) {
        // Mouse events the card leaves unhandled stop at this layer and do not travel up to the
        // panel.
        setAttribute(Qt::WA_NoMousePropagation);
        setObjectName(QStringLiteral("todo-confirmation-layer"));
    }
    // Takes the card over as a child and sizes it at once, because the layer may not be resized
    // again after this.
    void setCard(QWidget* card) {
        card_ = card;
        card->setParent(this);
        card->show();
        place();
    }
    QWidget* card() const { return card_; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    void place() {
        if (card_) card_->setGeometry(rect());
    }
    // Becomes null if the card is deleted on its own, which place() checks for.
    QPointer<QWidget> card_;
};

}  // namespace

// The first render at the end runs before any list or first-task page has been handed in, so the
// page code has to cope with missing pages.
PopoverView::PopoverView(TodoPanelController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      toastPresentation_([this] { return controller_.reduceMotion(); }) {
    setObjectName(QStringLiteral("todo-panel"));
    setFixedWidth(kWidth);
    // The panel holds the keyboard as it opens, but is never a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    PanelFocusRoot::mark(this);
    new PanelBackground(this);

    // The callbacks are passed by position, so their order has to match the one the header
    // expects.
    header_ = new TodoPanelHeader({[this] { controller_.showList(); }, [this] { controller_.stopRinging(); },
                                   [this] { controller_.endSorting(); }, [this] { controller_.startSorting(); },
                                   [this] { controller_.showArchive(); }, [this] { controller_.openSettings(); }},
                                  this);

    banner_ = new BannerBackground(this);
    banner_->setObjectName(QStringLiteral("todo-error-banner"));
    bannerMessage_ = new PanelInlineMessage({}, banner_);
    banner_->hide();

    pageArea_ = new QWidget(this);
    archiveScroll_ = new QScrollArea(pageArea_);
    archiveScroll_->setFrameShape(QFrame::NoFrame);
    archiveScroll_->setFocusPolicy(Qt::NoFocus);
    archiveScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    archiveScroll_->setWidgetResizable(true);
    archiveScroll_->viewport()->setAutoFillBackground(false);
    archiveScroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    archiveContent_ = new TodoArchiveContent([this](const TodoItem& item) { controller_.restore(item); });
    // The scroll area takes ownership of the content widget here.
    archiveScroll_->setWidget(archiveContent_);
    // The scroll area fills its content with the window colour (the desktop's, not the
    // panel's): the panel's own surface shows through instead.
    archiveContent_->setAutoFillBackground(false);
    OverlayScrollbars::install(*archiveScroll_);
    archiveScroll_->hide();

    // A child of the panel and not of the page area, so its text is centred over the whole panel
    // height. It ignores the mouse because it also lies over the header's buttons.
    emptyArchive_ = new QLabel(this);
    emptyArchive_->setAlignment(Qt::AlignCenter);
    emptyArchive_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont emptyFont = emptyArchive_->font();
    setFontPixelSize(emptyFont, 14);
    emptyArchive_->setFont(emptyFont);
    emptyArchive_->hide();

    // These are the parts that cover_ handles while a question is open: the sync steps for the
    // questions call cover(), and render() calls uncover() once neither question remains.
    cover_.add(header_);
    cover_.add(banner_);
    cover_.add(pageArea_);
    cover_.add(emptyArchive_, QAccessible::StaticText);

    connect(&controller_, &TodoPanelController::stateChanged, this, &PopoverView::render);
    render();
}

PopoverView::~PopoverView() {
    // A feedback toast ends its report to the store as it goes: while the controller is there.
    delete toast_;
}

QSize PopoverView::sizeHint() const {
    // Rounded up so that a fractional height does not cut the content: a natural height of 310.2
    // asks for 311, unless the maximum is lower.
    return {kWidth, int(std::ceil(std::min(controller_.naturalHeight(), controller_.maximumHeight())))};
}

// --- Slots ------------------------------------------------------------------------

void PopoverView::placeSlot(QWidget* widget) {
    if (!widget) return;
    // The page area becomes the page's parent and so its owner. The page stays hidden until
    // render() chooses it.
    widget->setParent(pageArea_);
    widget->hide();
}

void PopoverView::setListPage(QWidget* page) {
    listPage_ = page;
    placeSlot(page);
    render();
}

void PopoverView::setFirstTaskPages(QWidget* emptyState, QWidget* composer) {
    firstTaskEmpty_ = emptyState;
    firstTaskComposer_ = composer;
    placeSlot(emptyState);
    placeSlot(composer);
    render();
}

// The overlay is parented to the panel and not to the page area, so that relayout() can stretch it
// over the full panel. Passing null just drops the reference.
void PopoverView::setDragOverlay(QWidget* overlay) {
    dragOverlay_ = overlay;
    if (overlay) {
        overlay->setParent(this);
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        overlay->show();
    }
    relayout();
}

// Setting a title puts the boundary message in front of a store feedback; clearing it lets
// syncToast() bring that feedback back if the store still has one.
void PopoverView::setBoundaryToast(const std::optional<QString>& parentTitle) {
    if (boundaryTitle_ == parentTitle) return;
    boundaryTitle_ = parentTitle;
    syncToast();
}

// --- Rendering ----------------------------------------------------------------------

QWidget* PopoverView::choosePage() const {
    // The order matters: the first-task states win over the archive page, and the list is what
    // remains. The result is null when the chosen page has not been handed in yet.
    if (controller_.showsFirstTaskEmptyState()) return firstTaskEmpty_;
    if (controller_.showsFirstTaskComposer()) return firstTaskComposer_;
    if (controller_.state().page.isArchive()) return archiveScroll_;
    return listPage_;
}

// Safe to run repeatedly, as the steps below compare with what is already shown. The banner must
// be synced before relayout(), because its visibility decides where the page area starts.
void PopoverView::render() {
    const TodoPanelState& state = controller_.state();
    header_->setState({state.page, state.isSorting, controller_.isAlerting()});

    QWidget* page = choosePage();
    // The casts give the list a single element type, and the other pages are hidden before the
    // chosen one is shown.
    for (QWidget* candidate : {static_cast<QWidget*>(listPage_), static_cast<QWidget*>(firstTaskEmpty_),
                               static_cast<QWidget*>(firstTaskComposer_), static_cast<QWidget*>(archiveScroll_)}) {
        if (candidate && candidate != page) candidate->hide();
    }
    currentPage_ = page;
    if (page) page->show();

    syncBanner();
    syncArchive();
    syncToast();
    syncConfirmation();
    syncTimerQuestion();
    // Once both questions are answered (an answered one may linger until deleted).
    if (!confirmation_ && !timerQuestion_) cover_.uncover();
    relayout();
}

void PopoverView::syncBanner() {
    const std::optional<QString> failure = controller_.panelError();
    const std::optional<QString> error = TodoPanelHeights::bannerText(failure, controller_.deliveryNotice());
    banner_->setVisible(error.has_value());
    // Tinted only for a failure, so a delivery notice on its own leaves the banner plain.
    static_cast<BannerBackground*>(banner_)->setTinted(failure.has_value());
    // The kind is compared along with the text, since the same words need another colour as an
    // error than as a notice. When there is nothing to show, the old content stays in the hidden
    // banner and can be reused.
    if (!error || (error == bannerFor_ && bannerIsError_ == failure.has_value())) return;
    bannerFor_ = error;
    bannerIsError_ = failure.has_value();
    const TextAttributes attributes =
        ContentTypography::attributes(QFont::Normal, TodoPanelHeights::kBannerFontSize, 0);
    QFont font = fontOf(attributes);
    const QFontMetricsF metrics(font);
    // The font is made first with a line height of 0 just to be measured, and the measured height
    // then goes into the real layout. An ascent of 10.2, a descent of 2.9 and no leading give
    // 13.1, rounded up to 14.
    const double lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    const TextLayout::Fragments fragments = TextLayout::fragments(
        *error, TodoPanelHeights::kBannerTextWidth,
        ContentTypography::attributes(QFont::Normal, TodoPanelHeights::kBannerFontSize, lineHeight));
    PanelInlineMessageContent content;
    content.layout = {fragments.lines, lineHeight, 0};
    content.fontSize = TodoPanelHeights::kBannerFontSize;
    content.inset = kBannerInset;
    // An error in red; the delivery notice quietly, in the secondary text colour.
    content.color = bannerIsError_ ? PanelEnvironment::of(this).colors().red
                                   : PanelEnvironment::of(this).colors().secondary;
    bannerMessage_->setContent(content);
}

void PopoverView::syncArchive() {
    const TodoSnapshot& snapshot = controller_.store().snapshot();
    const bool archivePage = controller_.state().page.isArchive();
    const bool empty = snapshot.archived.isEmpty();
    emptyArchive_->setVisible(archivePage && empty);
    // Away from the archive page the content is left as it was; the render that opens the page
    // brings it up to date.
    if (!archivePage) return;

    const PanelEnvironment environment = PanelEnvironment::of(this);
    emptyArchive_->setText(todoPanelText(QStringLiteral("尚无已完成的待办"), environment.english));
    QPalette palette = emptyArchive_->palette();
    // Set on every pass over the archive page, so the ink follows a change of colours.
    palette.setColor(QPalette::WindowText,
                     legibleInk(environment.colors().secondary, environment.colors().surface, kSmallTextRatio));
    emptyArchive_->setPalette(palette);

    const Date now = controller_.now();
    const QDate day = now.toDateTime().date();
    // The day is compared as well as the items, so the content is rebuilt after midnight even if
    // nothing was archived.
    if (snapshot.archived != archiveItems_ || day != archiveDay_) {
        archiveItems_ = snapshot.archived;
        archiveDay_ = day;
        archiveContent_->setItems(archiveItems_, now);
    }
    // Scrolling only when the archive is taller than the panel may grow.
    const double natural = std::max(empty ? 260.0 : 210.0,
                                    std::ceil(TodoArchiveLayout::contentHeight(snapshot.archived, now) + 62) + 2);
    // A content height of 300.4 gives 362.4 with the 62 added, rounded up to 363 and then 365 with
    // the last 2; a maximum of 340 would make it scroll. An empty archive counts as at least 260,
    // a filled one as at least 210.
    const bool scrolls = controller_.maximumHeight() < natural;
    archiveScroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    archiveScroll_->verticalScrollBar()->setEnabled(scrolls);
    // An offset left over from a longer archive would hide the top rows with no scroll bar to
    // bring them back.
    if (!scrolls) archiveScroll_->verticalScrollBar()->setValue(0);
}

void PopoverView::syncToast() {
    const std::optional<Feedback>& feedback = controller_.store().feedback();
    std::optional<QUuid> wanted;
    if (boundaryTitle_) {
        // The null id stands for the boundary toast, so toastFor_ alone can tell it from a store
        // feedback. The boundary message is asked for first and therefore wins.
        wanted = QUuid();
    } else if (feedback) {
        wanted = feedback->id;
    }
    // The same id with the toast still there needs no work; the same id with the toast gone builds
    // it again.
    if (wanted == toastFor_ && (toast_ || !wanted)) return;
    toastFor_ = wanted;
    if (!wanted) {
        // Cleared before the dismissal, so that relayout() no longer raises a toast that is on its
        // way out.
        toast_ = nullptr;
        toastPresentation_.dismiss();
        return;
    }

    if (boundaryTitle_) {
        PanelToastContent content;
        content.message = QStringLiteral("仅限当前待办内排序：") + *boundaryTitle_;
        content.symbol = QStringLiteral("arrow.up.arrow.down");
        // There is no dismiss button, because this toast goes when setBoundaryToast() is called
        // without a title.
        content.showsDismiss = false;
        toast_ = new PanelToastView(content);
        toast_->setFixedHeight(PanelFeedbackToast::toastHeight);
    } else {
        const TodoFeedbackPresentation presentation =
            TodoFeedbackPresentation::of(feedback->title, feedback->detail, feedback->offersUndo);
        PanelFeedbackToastContent content;
        content.feedback = *feedback;
        content.message = presentation.message;
        content.actionTitle = presentation.actionTitle;
        content.action = [this] { controller_.performFeedbackAction(); };
        content.dismiss = [this] { controller_.dismissFeedback(); };
        content.onInteractionChange = [this](bool interacting) { controller_.setFeedbackInteraction(interacting); };
        // A new feedback in the toast on show takes its place and is reported afresh.
        auto* shown = qobject_cast<PanelFeedbackToast*>(toastPresentation_.presented());
        // Reused only if the presented toast is of the feedback kind and still the current one.
        // After a boundary toast the cast gives null, and after a dismissal toast_ no longer
        // matches, so both cases build a new toast.
        if (shown && shown == toast_) {
            shown->setContent(std::move(content));
        } else {
            toast_ = new PanelFeedbackToast(std::move(content));
        }
    }
    toastPresentation_.present(toast_, this);
    relayout();
}

void PopoverView::syncConfirmation() {
    const std::optional<PendingAction>& pending = controller_.state().pending;
    // Both halves are needed: the first notices another question, the second a layer that is
    // missing or left over.
    if (pending == confirmationFor_ && bool(confirmation_) == pending.has_value()) return;
    // Deleted later and not at once, because this can run inside a click on the card itself: its
    // callback changes the controller, which renders and arrives here.
    if (confirmation_) confirmation_->deleteLater();
    confirmation_ = nullptr;
    confirmationFor_ = pending;
    if (!pending) return;

    cover_.cover();
    // A copy, because pending refers into the controller's state, which may have changed by the
    // time the button is pressed. The confirm callback holds its own copy for the same reason.
    const PendingAction action = *pending;
    const PendingActionQuestion question = PendingActionQuestion::of(action, controller_.store().snapshot());
    auto* layer = new ConfirmationLayer(this);
    QWidget* card = nullptr;
    if (question.style == PendingActionQuestion::Style::deletion) {
        card = new PanelDeletionConfirmation({question.title, question.detail, question.accessibilityPrefix,
                                              [this] { controller_.cancelPending(); },
                                              [this, action] { controller_.confirmPendingAction(action); }},
                                             layer);
    } else {
        card = new TodoQuestionCard({question.title, question.detail, question.confirmTitle, false,
                                     QStringLiteral("todo-session")},
                                    {[this] { controller_.cancelPending(); },
                                     [this, action] { controller_.confirmPendingAction(action); }},
                                    layer);
    }
    layer->setCard(card);
    confirmation_ = layer;
    // Lays the new layer out before it is shown, so it does not appear at a wrong size first.
    relayout();
    layer->show();
    layer->raise();
    // Keys now go to the card first; those it ignores travel up to the panel's keyPressEvent.
    card->setFocus(Qt::OtherFocusReason);
}

// Works like syncConfirmation(), but the card is a direct child of the panel without a layer
// around it, so relayout() sizes the card itself.
void PopoverView::syncTimerQuestion() {
    const std::optional<TodoTimerConfirmation>& confirmation = controller_.state().timerConfirmation;
    if (confirmation == timerQuestionFor_ && bool(timerQuestion_) == confirmation.has_value()) return;
    if (timerQuestion_) timerQuestion_->deleteLater();
    timerQuestion_ = nullptr;
    timerQuestionFor_ = confirmation;
    if (!confirmation) return;
    cover_.cover();
    timerQuestion_ = new TodoQuestionCard({confirmation->title, confirmation->detail, confirmation->confirmTitle, true,
                                           QStringLiteral("todo-timer-question")},
                                          {[this] { controller_.cancelTimerQuestion(); },
                                           [this] { controller_.confirmTimerQuestion(); }},
                                          this);
    relayout();
    timerQuestion_->show();
    timerQuestion_->raise();
    timerQuestion_->setFocus(Qt::OtherFocusReason);
}

void PopoverView::relayout() {
    // Asks whether the banner would show once the panel does. A plain visibility check would be
    // false before the panel is on screen and leave the banner without height.
    const int bannerHeight = banner_->isVisibleTo(this) ? int(std::lround(controller_.errorBannerHeight())) : 0;
    header_->setGeometry(0, 0, kWidth, kHeaderHeight);
    banner_->setGeometry(0, kHeaderHeight, kWidth, bannerHeight);
    // Centres the message: a 20-high message in a 40-high banner starts at 10.
    bannerMessage_->setGeometry(0, (bannerHeight - bannerMessage_->height()) / 2, kWidth, bannerMessage_->height());

    const int top = kHeaderHeight + bannerHeight;
    // With a 40-high banner the page area starts at 102; a panel shorter than that gives a height
    // of 0 instead of a negative one.
    pageArea_->setGeometry(0, top, kWidth, std::max(0, height() - top));
    const QRect area(QPoint(0, 0), pageArea_->size());
    // Hidden pages are sized too, so a page already fits when it is next shown.
    for (QWidget* page : {static_cast<QWidget*>(listPage_), static_cast<QWidget*>(firstTaskComposer_),
                          static_cast<QWidget*>(archiveScroll_)}) {
        if (page) page->setGeometry(area);
    }
    if (firstTaskEmpty_) {
        // Inset by 24 on either side and 62 at the bottom, so an area 300 wide leaves 252 for the
        // empty state.
        firstTaskEmpty_->setGeometry(area.adjusted(kFirstTaskHorizontal, 0, -kFirstTaskHorizontal, -kFirstTaskBottom));
    }
    emptyArchive_->setGeometry(rect());
    // From here on the order of the raise calls sets the stacking: drag overlay, toast,
    // confirmation, and the timer question on top if both questions are open.
    if (dragOverlay_) {
        dragOverlay_->setGeometry(rect());
        dragOverlay_->raise();
    }
    if (toast_) toast_->raise();  // the presentation keeps it in place
    if (confirmation_) {
        confirmation_->setGeometry(rect());
        confirmation_->raise();
    }
    if (timerQuestion_) {
        timerQuestion_->setGeometry(rect());
        timerQuestion_->raise();
    }
}

// --- Events ---------------------------------------------------------------------------

void PopoverView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    controller_.appeared();
    // An open question has taken the focus for its card, so the panel takes it only when there is
    // none.
    if (!confirmation_ && !timerQuestion_) setFocus(Qt::OtherFocusReason);
}

void PopoverView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    controller_.disappeared();
}

void PopoverView::resizeEvent(QResizeEvent*) { relayout(); }

void PopoverView::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape counts; with a modifier it goes to the base class like other keys. It is
    // accepted whatever the controller does with it, so it does not travel on to a parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        controller_.handleEscape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PopoverView::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        // The banner's colour is fixed when its content is built, so the remembered text is
        // dropped to force a rebuild in the new environment. The event still goes on to the base
        // class.
        bannerFor_.reset();
        render();
    }
    return QWidget::event(event);
}

}  // namespace quillon
