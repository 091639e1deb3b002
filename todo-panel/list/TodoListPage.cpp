#include "todo-panel/list/TodoListPage.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "core/store/AppStore.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drafts/TodoEditorRow.h"
#include "todo-panel/list/TodoDraftTargetWatch.h"
#include "todo-panel/list/TodoEmptyListMessage.h"
#include "todo-panel/list/TodoListHost.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"

namespace quillon {

namespace {

constexpr double kTopPadding = 5;
constexpr double kBottomPadding = 3;
constexpr double kAddSlotRaise = -8;
constexpr double kAddHeight = 55;
constexpr int kWidth = 404;
// The header's height, and the slack the list keeps before it starts to scroll.
constexpr double kHeader = 62;
constexpr double kScrollSlack = 16;

}  // namespace

TodoListPage::TodoListPage(TodoListHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      session_(new CompositionEditorSession(this)),
      watch_(new TodoDraftTargetWatch(host, this)),
      scroll_(new QScrollArea(this)),
      content_(new QWidget),
      empty_(new TodoEmptyListMessage(content_)),
      add_(new TodoAddButton(QStringLiteral("添加待办"), false, content_)) {
    setObjectName(QStringLiteral("todo-list-page"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->setWidget(content_);
    // The scroll area fills its content with the window colour; the panel's own surface shows through.
    content_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    // The scroll bar floats over the cards and hides while idle, as in every panel.
    OverlayScrollbars::install(*scroll_);
    add_->setAccessibleName(add_->text());
    connect(add_, &QAbstractButton::clicked, this,
            [this] { host_.beginDraft(Draft::task(), QString(), std::nullopt); });

    connect(&host_, &TodoListHost::stateChanged, this, &TodoListPage::render);
    AppStore& store = host_.store();
    connect(&store, &AppStore::snapshotChanged, this, &TodoListPage::render);
    connect(&store, &AppStore::highlightedReminderIDChanged, this, &TodoListPage::render);
    connect(&store.clock(), &TodoClock::nowChanged, this, &TodoListPage::tick);
    connect(&store, &AppStore::reminderLocationChanged, this, [this](const std::optional<ReminderLocation>& location) {
        if (!location) return;
        const QUuid itemID = location->itemID;
        QTimer::singleShot(0, this, [this, itemID] { reveal(itemID); });
    });
    lastSessionItem_ = store.snapshot().session ? std::optional<QUuid>(store.snapshot().session->itemID) : std::nullopt;
    render();
}

TodoListPage::~TodoListPage() = default;

void TodoListPage::setDragInstaller(TodoDragInstaller installer) {
    installer_ = std::move(installer);
    for (TodoTaskCard* card : std::as_const(cards_)) card->setDragInstaller(installer_);
}

QList<TodoTaskCard*> TodoListPage::cards() const {
    QList<TodoTaskCard*> result;
    for (const QUuid& id : order_) result.append(cards_.value(id));
    return result;
}

bool TodoListPage::scrollingEnabled() const {
    const double estimate = TodoPanelHeights::estimatedListContentHeight(host_.heightInputs(), host_.measure());
    return host_.maximumHeight() - kHeader - kScrollSlack < estimate;
}

QRect TodoListPage::cardFrame(const QUuid& itemID) const {
    const TodoTaskCard* card = cards_.value(itemID);
    if (!card) return {};
    return QRect(card->mapTo(this, QPoint(0, 0)), card->size());
}

QRect TodoListPage::viewportFrame() const {
    return QRect(scroll_->viewport()->mapTo(this, QPoint(0, 0)), scroll_->viewport()->size());
}

void TodoListPage::render() {
    // A change published while the page draws (an editor's save) draws again afterwards.
    if (rendering_) {
        QTimer::singleShot(0, this, &TodoListPage::render);
        return;
    }
    rendering_ = true;
    const TodoPanelState& state = host_.state();
    const TodoSnapshot& snapshot = host_.store().snapshot();

    // A timer that starts on a to-do brings the list to its top, where that to-do now stands.
    const std::optional<QUuid> sessionItem =
        snapshot.session ? std::optional<QUuid>(snapshot.session->itemID) : std::nullopt;
    if (sessionItem != lastSessionItem_) {
        lastSessionItem_ = sessionItem;
        if (sessionItem) QTimer::singleShot(0, this, &TodoListPage::scrollToTop);
    }

    const QList<TodoItem> items = snapshot.popoverItems();
    QSet<QUuid> present;
    order_.clear();
    double y = kTopPadding;
    for (const TodoItem& item : items) {
        present.insert(item.id);
        order_.append(item.id);
        TodoTaskCard* card = cards_.value(item.id);
        if (!card) {
            card = new TodoTaskCard(host_, *session_, content_);
            cards_.insert(item.id, card);
            card->refresh(item);
            if (installer_) card->setDragInstaller(installer_);
            card->show();
        }
        const double height = card->refresh(item);
        card->move(0, int(std::lround(y + offsets_.value(item.id, 0))));
        card->setVisible(hidden_ != item.id);
        y += height;
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = cards_.erase(it);
    }
    empty_->setVisible(snapshot.active.isEmpty());
    if (snapshot.active.isEmpty()) {
        const int height = empty_->heightForWidth(kWidth);
        empty_->setGeometry(0, int(std::lround(y)), kWidth, height);
        y += height;
    }

    y += TodoPanelHeights::footerClearance(state.page, snapshot, host_.effectiveExpanded());

    // The add slot: the new-to-do editor while that draft is open, else the add button.
    const bool creating = state.draft && state.draft->kind == Draft::Kind::task;
    if (creating && !taskEditor_) {
        taskEditor_ = new TodoEditorRow(0, host_, *session_, content_);
        taskEditor_->show();
    } else if (!creating && taskEditor_) {
        taskEditor_->hide();
        taskEditor_->deleteLater();
        taskEditor_ = nullptr;
    }
    add_->setVisible(!creating);
    y += kAddSlotRaise;
    if (taskEditor_) {
        const double height = taskEditor_->refresh();
        taskEditor_->move(0, int(std::lround(y)));
        y += height;
    } else {
        add_->setGeometry(20, int(std::lround(y)), kWidth - 20 - 22, int(kAddHeight));
        add_->setEnabled(!state.isSorting);
        add_->setReduceMotion(host_.reduceMotion());
        y += kAddHeight;
    }
    y += kBottomPadding;
    contentHeight_ = y;
    content_->setFixedSize(kWidth, int(std::ceil(y)));

    const bool scrolls = scrollingEnabled();
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!scrolls) scroll_->verticalScrollBar()->setValue(0);
    rendering_ = false;
}

void TodoListPage::setCardOffset(const QUuid& itemID, double offset) {
    if (offset == 0) {
        offsets_.remove(itemID);
    } else {
        offsets_.insert(itemID, offset);
    }
    render();
}

void TodoListPage::setHiddenCard(const std::optional<QUuid>& itemID) {
    hidden_ = itemID;
    render();
}

void TodoListPage::clearDragPresentation() {
    offsets_.clear();
    hidden_.reset();
    render();
}

void TodoListPage::tick() {
    for (TodoTaskCard* card : std::as_const(cards_)) card->tick();
}

void TodoListPage::scrollToTop() { scroll_->verticalScrollBar()->setValue(0); }

void TodoListPage::reveal(const QUuid& itemID) {
    const TodoTaskCard* card = cards_.value(itemID);
    if (!card) return;
    const int centre = card->y() + card->height() / 2;
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(std::clamp(centre - scroll_->viewport()->height() / 2, bar->minimum(), bar->maximum()));
}

void TodoListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A reveal published before the page came on screen is carried out now.
    if (const std::optional<ReminderLocation>& location = host_.store().reminderLocation()) {
        const QUuid itemID = location->itemID;
        QTimer::singleShot(0, this, [this, itemID] { reveal(itemID); });
    }
}

void TodoListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
}

bool TodoListPage::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) render();
    return QWidget::event(event);
}

bool TodoListPage::eventFilter(QObject* watched, QEvent* event) {
    // While the content fits, the wheel does not move it.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel && !scrollingEnabled()) return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillon
