#include "todo-panel/frame/PopoverView.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <cmath>

#include "todo-panel/archive/TodoArchiveContent.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoPanelHeader.h"
#include "todo-panel/frame/TodoPlainToast.h"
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
#include "ui-kit/style/Units.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextLayout.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"

namespace quillon {

namespace {

constexpr int kHeaderHeight = 62;
constexpr double kToastPadding = 16;
constexpr int kToastInMilliseconds = 220;
constexpr int kToastOutMilliseconds = 180;
constexpr double kToastOffset = 8;
constexpr double kBannerInset = 23;
constexpr double kBannerTint = 0.055;
constexpr int kFirstTaskHorizontal = 24;
constexpr int kFirstTaskBottom = 62;

// The banner's red tint behind an error; a delivery notice stands on the plain surface.
class BannerBackground final : public QWidget {
public:
    using QWidget::QWidget;
    void setTinted(bool tinted) {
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
        setAttribute(Qt::WA_NoMousePropagation);
        setObjectName(QStringLiteral("todo-confirmation-layer"));
    }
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
    QPointer<QWidget> card_;
};

void fadeIn(QWidget* widget, bool reduceMotion, int targetY) {
    // A fade-out that starts before this ends replaces (and deletes) the effect; the
    // fade-in then leaves the opacity alone.
    const QPointer<QGraphicsOpacityEffect> effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(widget);
    animation->setDuration(kToastInMilliseconds);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation->setEasingCurve(curve);
    QObject::connect(animation, &QVariantAnimation::valueChanged, widget,
                     [widget, effect, reduceMotion, targetY](const QVariant& value) {
                         const double progress = value.toDouble();
                         if (effect) effect->setOpacity(progress);
                         if (!reduceMotion) widget->move(widget->x(), int(std::lround(targetY + kToastOffset * (1 - progress))));
                     });
    QObject::connect(animation, &QVariantAnimation::finished, widget, [widget, effect] {
        if (effect && widget->graphicsEffect() == effect) widget->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void fadeOutAndDelete(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(widget);
    animation->setDuration(kToastOutMilliseconds);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, widget,
                     [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, widget, &QObject::deleteLater);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

PopoverView::PopoverView(TodoPanelController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("todo-panel"));
    setFixedWidth(kWidth);
    setFocusPolicy(Qt::StrongFocus);
    PanelFocusRoot::mark(this);
    new PanelBackground(this);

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
    archiveScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    archiveScroll_->setWidgetResizable(true);
    archiveScroll_->viewport()->setAutoFillBackground(false);
    archiveScroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    archiveContent_ = new TodoArchiveContent([this](const TodoItem& item) { controller_.restore(item); });
    archiveContent_->setAutoFillBackground(false);
    archiveScroll_->setWidget(archiveContent_);
    OverlayScrollbars::install(*archiveScroll_);
    archiveScroll_->hide();

    emptyArchive_ = new QLabel(this);
    emptyArchive_->setAlignment(Qt::AlignCenter);
    emptyArchive_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont emptyFont = emptyArchive_->font();
    setFontPixelSize(emptyFont, 14);
    emptyArchive_->setFont(emptyFont);
    emptyArchive_->hide();

    connect(&controller_, &TodoPanelController::stateChanged, this, &PopoverView::render);
    render();
}

PopoverView::~PopoverView() = default;

QSize PopoverView::sizeHint() const {
    return {kWidth, int(std::ceil(std::min(controller_.naturalHeight(), controller_.maximumHeight())))};
}

// --- Slots ------------------------------------------------------------------------

void PopoverView::placeSlot(QWidget* widget) {
    if (!widget) return;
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

void PopoverView::setDragOverlay(QWidget* overlay) {
    dragOverlay_ = overlay;
    if (overlay) {
        overlay->setParent(this);
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        overlay->show();
    }
    relayout();
}

void PopoverView::setBoundaryToast(const std::optional<QString>& parentTitle) {
    if (boundaryTitle_ == parentTitle) return;
    boundaryTitle_ = parentTitle;
    syncToast();
}

// --- Rendering ----------------------------------------------------------------------

QWidget* PopoverView::choosePage() const {
    if (controller_.showsFirstTaskEmptyState()) return firstTaskEmpty_;
    if (controller_.showsFirstTaskComposer()) return firstTaskComposer_;
    if (controller_.state().page.isArchive()) return archiveScroll_;
    return listPage_;
}

void PopoverView::render() {
    const TodoPanelState& state = controller_.state();
    header_->setState({state.page, state.isSorting, controller_.isAlerting()});

    QWidget* page = choosePage();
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
    relayout();
}

void PopoverView::syncBanner() {
    const std::optional<QString> failure = controller_.panelError();
    const std::optional<QString> error = TodoPanelHeights::bannerText(failure, controller_.deliveryNotice());
    banner_->setVisible(error.has_value());
    static_cast<BannerBackground*>(banner_)->setTinted(failure.has_value());
    if (!error || (error == bannerFor_ && bannerIsError_ == failure.has_value())) return;
    bannerFor_ = error;
    bannerIsError_ = failure.has_value();
    const TextAttributes attributes =
        ContentTypography::attributes(QFont::Normal, TodoPanelHeights::kBannerFontSize, 0);
    QFont font = fontOf(attributes);
    const QFontMetricsF metrics(font);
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
    if (!archivePage) return;

    const PanelEnvironment environment = PanelEnvironment::of(this);
    emptyArchive_->setText(todoPanelText(QStringLiteral("尚无已完成的待办"), environment.english));
    QPalette palette = emptyArchive_->palette();
    palette.setColor(QPalette::WindowText, environment.colors().secondary);
    emptyArchive_->setPalette(palette);

    const Date now = controller_.now();
    const QDate day = now.toDateTime().date();
    if (snapshot.archived != archiveItems_ || day != archiveDay_) {
        archiveItems_ = snapshot.archived;
        archiveDay_ = day;
        archiveContent_->setItems(archiveItems_, now);
    }
    // Scrolling only when the archive is taller than the panel may grow.
    const double natural = std::max(empty ? 260.0 : 210.0,
                                    std::ceil(TodoArchiveLayout::contentHeight(snapshot.archived, now) + 62) + 2);
    const bool scrolls = controller_.maximumHeight() < natural;
    archiveScroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    archiveScroll_->verticalScrollBar()->setEnabled(scrolls);
    if (!scrolls) archiveScroll_->verticalScrollBar()->setValue(0);
}

void PopoverView::syncToast() {
    const std::optional<Feedback>& feedback = controller_.store().feedback();
    std::optional<QUuid> wanted;
    if (boundaryTitle_) {
        wanted = QUuid();
    } else if (feedback) {
        wanted = feedback->id;
    }
    if (wanted == toastFor_ && (toast_ || !wanted)) return;

    if (toast_) fadeOutAndDelete(toast_);
    toast_ = nullptr;
    toastFor_ = wanted;
    if (!wanted) return;

    TodoToastContent content;
    content.id = *wanted;
    if (boundaryTitle_) {
        content.message = QStringLiteral("仅限当前待办内排序：") + *boundaryTitle_;
    } else {
        const TodoFeedbackPresentation presentation =
            TodoFeedbackPresentation::of(feedback->title, feedback->detail, feedback->offersUndo);
        content.message = presentation.message;
        content.actionTitle = presentation.actionTitle;
        content.action = [this] { controller_.performFeedbackAction(); };
        content.dismiss = [this] { controller_.dismissFeedback(); };
        content.onInteractionChange = [this](bool interacting) { controller_.setFeedbackInteraction(interacting); };
    }
    QWidget* toast = toastFactory_ ? toastFactory_(content, this) : new TodoPlainToast(content, this);
    toast->setParent(this);
    toast_ = toast;
    relayout();
    toast->show();
    toast->raise();
    fadeIn(toast, controller_.reduceMotion(), toast->y());
}

void PopoverView::syncConfirmation() {
    const std::optional<PendingAction>& pending = controller_.state().pending;
    if (pending == confirmationFor_ && bool(confirmation_) == pending.has_value()) return;
    if (confirmation_) confirmation_->deleteLater();
    confirmation_ = nullptr;
    confirmationFor_ = pending;
    if (!pending) {
        setFocus(Qt::OtherFocusReason);
        return;
    }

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
    relayout();
    layer->show();
    layer->raise();
    card->setFocus(Qt::OtherFocusReason);
}

void PopoverView::syncTimerQuestion() {
    const std::optional<TodoTimerConfirmation>& confirmation = controller_.state().timerConfirmation;
    if (confirmation == timerQuestionFor_ && bool(timerQuestion_) == confirmation.has_value()) return;
    if (timerQuestion_) timerQuestion_->deleteLater();
    timerQuestion_ = nullptr;
    timerQuestionFor_ = confirmation;
    if (!confirmation) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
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
    const int bannerHeight = banner_->isVisibleTo(this) ? int(std::lround(controller_.errorBannerHeight())) : 0;
    header_->setGeometry(0, 0, kWidth, kHeaderHeight);
    banner_->setGeometry(0, kHeaderHeight, kWidth, bannerHeight);
    bannerMessage_->setGeometry(0, (bannerHeight - bannerMessage_->height()) / 2, kWidth, bannerMessage_->height());

    const int top = kHeaderHeight + bannerHeight;
    pageArea_->setGeometry(0, top, kWidth, std::max(0, height() - top));
    const QRect area(QPoint(0, 0), pageArea_->size());
    for (QWidget* page : {static_cast<QWidget*>(listPage_), static_cast<QWidget*>(firstTaskComposer_),
                          static_cast<QWidget*>(archiveScroll_)}) {
        if (page) page->setGeometry(area);
    }
    if (firstTaskEmpty_) {
        firstTaskEmpty_->setGeometry(area.adjusted(kFirstTaskHorizontal, 0, -kFirstTaskHorizontal, -kFirstTaskBottom));
    }
    emptyArchive_->setGeometry(rect());
    if (dragOverlay_) {
        dragOverlay_->setGeometry(rect());
        dragOverlay_->raise();
    }
    if (toast_) {
        const int toastHeight = toast_->sizeHint().height();
        toast_->setGeometry(int(kToastPadding), height() - int(kToastPadding) - toastHeight,
                            kWidth - int(2 * kToastPadding), toastHeight);
        toast_->raise();
    }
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
    if (!confirmation_ && !timerQuestion_) setFocus(Qt::OtherFocusReason);
}

void PopoverView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    controller_.disappeared();
}

void PopoverView::resizeEvent(QResizeEvent*) { relayout(); }

void PopoverView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        controller_.handleEscape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PopoverView::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        bannerFor_.reset();
        render();
    }
    return QWidget::event(event);
}

}  // namespace quillon
