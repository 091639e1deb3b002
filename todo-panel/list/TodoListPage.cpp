#include "todo-panel/list/TodoListPage.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/store/AppStore.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drafts/TodoEditorRow.h"
#include "todo-panel/heights/TodoPanelHeights.h"
#include "todo-panel/list/TodoDraftTargetWatch.h"
#include "todo-panel/list/TodoEmptyListMessage.h"
#include "todo-panel/list/TodoListHost.h"
#include "todo-panel/list/TodoListRows.h"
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
// How far beyond the visible list cards are built, above and below: a wheel step or a
// keyboard move lands on cards that already exist.
constexpr double kBuildMargin = 160;
// Cards kept hidden for reuse once they scrolled away: scrolling moves cards from one
// end to the other instead of making new ones.
constexpr qsizetype kSpareCards = 4;

}  // namespace

TodoListPage::TodoListPage(TodoListHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      session_(new CompositionEditorSession(this)),
      watch_(new TodoDraftTargetWatch(host, this)),
      scroll_(new QScrollArea(this)),
      content_(new TodoListRows(*this)),
      empty_(new TodoEmptyListMessage(content_)),
      add_(new TodoAddButton(QStringLiteral("添加待办"), false, content_)) {
    setObjectName(QStringLiteral("todo-list-page"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The list's container is never a Tab stop: a screen reader would meet an unnamed filler.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->setWidget(content_);
    // The scroll area fills its content with the window colour; the panel's own surface shows through.
    content_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(false); });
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

QWidget* TodoListPage::content() const { return content_; }

const TodoItem* TodoListPage::listedItem(const QUuid& itemID) const {
    const qsizetype i = index_.value(itemID, -1);
    return i < 0 ? nullptr : &items_[i];
}

QList<TodoTaskCard*> TodoListPage::cards() const {
    QList<TodoTaskCard*> result;
    for (const QUuid& id : order_) {
        if (TodoTaskCard* card = cards_.value(id)) result.append(card);
    }
    return result;
}

bool TodoListPage::scrollingEnabled() const {
    // The estimate as of the last redraw: asking again on every wheel step would walk
    // the whole list, and every change that alters it redraws.
    return host_.maximumHeight() - kHeader - kScrollSlack < estimate_;
}

QRectF TodoListPage::cardSlot(const QUuid& itemID) const {
    const qsizetype i = index_.value(itemID, -1);
    if (i < 0) return {};
    return QRectF(0, tops_[i], kWidth, tops_[i + 1] - tops_[i]);
}

QRect TodoListPage::cardFrame(const QUuid& itemID) const {
    const QRectF slot = cardSlot(itemID);
    if (slot.isEmpty()) return {};
    const int top = int(std::lround(slot.top() + offsets_.value(itemID, 0)));
    return QRect(content_->mapTo(this, QPoint(0, top)), QSize(kWidth, int(std::ceil(slot.height()))));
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

    // The cards' places come from the height arithmetic; only those on screen are built.
    items_ = snapshot.popoverItems();
    const QList<double> heights = TodoPanelHeights::estimatedCardHeights(host_.heightInputs(), host_.measure());
    order_.clear();
    index_.clear();
    tops_.clear();
    double y = kTopPadding;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        order_.append(items_[i].id);
        index_.insert(items_[i].id, i);
        tops_.append(y);
        y += heights.value(i);
    }
    tops_.append(y);
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (index_.contains(it.key())) {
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

    estimate_ = TodoPanelHeights::estimatedListContentHeight(host_.heightInputs(), host_.measure());
    const bool scrolls = scrollingEnabled();
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!scrolls) scroll_->verticalScrollBar()->setValue(0);
    place(true);
    content_->listChanged();
    rendering_ = false;
}

QSet<QUuid> TodoListPage::pinnedCards() const {
    QSet<QUuid> pinned;
    const TodoPanelState& state = host_.state();
    if (state.draft && state.draft->kind != Draft::Kind::task) pinned.insert(state.draft->itemID);
    if (state.drag) pinned.insert(state.drag->itemID);
    if (state.reminderEditor) pinned.insert(state.reminderEditor->itemID);
    if (state.page.isDuration()) pinned.insert(state.page.itemID);
    if (hidden_) pinned.insert(*hidden_);
    if (const QWidget* focus = QApplication::focusWidget(); focus && content_->isAncestorOf(focus)) {
        for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
            if (it.value()->isAncestorOf(focus)) pinned.insert(it.key());
        }
    }
    return pinned;
}

void TodoListPage::place(bool refresh) {
    // A card built or refreshed here may scroll the list (an editor brought into view);
    // that placement runs once this one is done.
    if (placing_) {
        placeAgain_ = true;
        refreshAgain_ = refreshAgain_ || refresh;
        return;
    }
    placing_ = true;
    placeOnce(refresh);
    for (int round = 0; placeAgain_ && round < 4; ++round) {
        placeAgain_ = false;
        const bool again = refreshAgain_;
        refreshAgain_ = false;
        placeOnce(again);
    }
    placing_ = false;
}

void TodoListPage::placeOnce(bool refresh) {
    // The visible part of the content, and a margin. A page not on screen yet builds
    // what the tallest panel would show, so opening it builds nothing more.
    const int scrolled = scroll_->verticalScrollBar()->value();
    const double visible = isVisible() ? scroll_->viewport()->height()
                                       : std::max<double>(scroll_->viewport()->height(), host_.maximumHeight());
    const double low = scrolled - kBuildMargin;
    const double high = scrolled + visible + kBuildMargin;

    QSet<QUuid> wanted = pinnedCards();
    const qsizetype count = items_.size();
    qsizetype first = std::upper_bound(tops_.cbegin(), tops_.cbegin() + count, low) - tops_.cbegin() - 1;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < count && tops_[i] < high; ++i) wanted.insert(order_[i]);
    // A card a drag has shifted is wanted where it is drawn.
    for (auto it = offsets_.cbegin(); it != offsets_.cend(); ++it) {
        const QRectF slot = cardSlot(it.key()).translated(0, it.value());
        if (!slot.isEmpty() && slot.bottom() > low && slot.top() < high) wanted.insert(it.key());
    }

    // While a mouse button is held the pressed control must not start showing another
    // to-do: cards are kept a screen further, and those dropped are not reused.
    const bool held = QGuiApplication::mouseButtons() != Qt::NoButton;
    for (auto it = cards_.begin(); it != cards_.end();) {
        const QRectF slot = cardSlot(it.key()).translated(0, offsets_.value(it.key(), 0));
        const bool near = slot.bottom() > low - visible && slot.top() < high + visible;
        if (wanted.contains(it.key()) || (held && near)) {
            ++it;
            continue;
        }
        it.value()->hide();
        if (held) {
            it.value()->deleteLater();
        } else {
            spares_.append(it.value());
        }
        it = cards_.erase(it);
    }
    QSet<QUuid> built;
    for (const QUuid& id : std::as_const(wanted)) {
        const qsizetype i = index_.value(id, -1);
        if (i < 0 || cards_.contains(id)) continue;
        TodoTaskCard* card = spares_.isEmpty() ? new TodoTaskCard(host_, *session_, content_) : spares_.takeLast();
        cards_.insert(id, card);
        card->refresh(items_[i]);
        if (installer_) card->setDragInstaller(installer_);
        card->show();
        built.insert(id);
    }
    for (auto it = cards_.begin(); it != cards_.end(); ++it) {
        const qsizetype i = index_.value(it.key(), -1);
        if (i < 0) continue;
        TodoTaskCard* card = it.value();
        if (refresh && !built.contains(it.key())) card->refresh(items_[i]);
        card->move(0, int(std::lround(tops_[i] + offsets_.value(it.key(), 0))));
        card->setVisible(hidden_ != it.key());
    }
    while (spares_.size() > kSpareCards) spares_.takeFirst()->deleteLater();
    if (!built.isEmpty()) chainFocus();
}

void TodoListPage::chainFocus() {
    QList<QWidget*> chain;
    for (TodoTaskCard* card : cards()) {
        for (QWidget* child : card->findChildren<QWidget*>()) {
            if (child->focusPolicy() & Qt::TabFocus) chain.append(child);
        }
    }
    if (chain.isEmpty()) return;
    // The block of cards goes where the add slot stands, and the add slot after it.
    QWidget* slot = add_;
    QWidget::setTabOrder(slot, chain.first());
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    QWidget::setTabOrder(chain.last(), slot);
}

// A drag moves cards without changing any card's content: they are only placed again.
void TodoListPage::setCardOffset(const QUuid& itemID, double offset) {
    if (offset == 0) {
        offsets_.remove(itemID);
    } else {
        offsets_.insert(itemID, offset);
    }
    place(false);
}

void TodoListPage::setHiddenCard(const std::optional<QUuid>& itemID) {
    hidden_ = itemID;
    place(false);
}

void TodoListPage::clearDragPresentation() {
    offsets_.clear();
    hidden_.reset();
    place(false);
}

void TodoListPage::tick() {
    for (TodoTaskCard* card : std::as_const(cards_)) card->tick();
}

void TodoListPage::scrollToTop() { scroll_->verticalScrollBar()->setValue(0); }

void TodoListPage::reveal(const QUuid& itemID) {
    const QRectF slot = cardSlot(itemID);
    if (slot.isEmpty()) return;
    const int centre = int(std::lround(slot.center().y()));
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(std::clamp(centre - scroll_->viewport()->height() / 2, bar->minimum(), bar->maximum()));
}

void TodoListPage::focusCard(const QUuid& itemID) {
    if (!index_.contains(itemID)) return;
    reveal(itemID);
    place(false);
    TodoTaskCard* built = card(itemID);
    if (!built) return;
    for (QWidget* control : built->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(built)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TodoListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    place(false);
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
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) place(false);
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillon
