/*
 * Shows one to-do as a card and lays out its parts. refresh() is the path from the store's
 * snapshot and the panel's state to the widgets: it brings the title row, rename editor, subtask
 * rows and timer area in line with them, gathers their heights into metrics, and places the blocks
 * under the row by the resulting layout. User actions run the other way, to the host or the store.
 * A card can be given another to-do; what belonged to the old one is then dropped first. Dropped
 * widgets are hidden at once and deleted on a later turn of the event loop.
 */
#include "todo-panel/card/TodoTaskCard.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <cmath>

#include "core/store/AppStore.h"
#include "core/todo/UserCharacters.h"
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoControlGlyph.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoListText.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/card/TodoSortGrip.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoTitleView.h"
#include "todo-panel/drafts/DraftOutsideClickMonitor.h"
#include "todo-panel/drafts/InlineTodoTitleEditor.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/drafts/TodoEditorRow.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/heights/TodoPopoverSizing.h"
#include "todo-panel/list/TodoListEditorCallbacks.h"
#include "todo-panel/list/TodoListHost.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/timer/TodoGlyphInk.h"
#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/text/TextHeadFit.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

constexpr double kLeadingX = 20;
constexpr double kTitleX = 55.5;
constexpr double kExpandX = 313;
constexpr double kMenuX = 354;
constexpr double kControl = 30;
constexpr double kGripWidth = 20;
constexpr double kCardUnselectedEditorWidth = 245;
constexpr double kRenameTrailingControls = 75;
constexpr double kHighlightInset = 12;
constexpr double kSeparatorInset = 22;

// The line height stays 0 because refresh() takes just a font from this style, to find how far the
// first glyph is inset.
TodoTextStyle titleStyle(bool prominent) {
    return prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                     : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
}

}  // namespace

TodoTaskCard::TodoTaskCard(TodoListHost& host, CompositionEditorSession& session, QWidget* parent)
    : QWidget(parent),
      host_(host),
      session_(session),
      circle_(new CircleControl(18, int(kControl), this)),
      grip_(new TodoSortGrip(this)),
      title_(new TodoTitleView(host.measure(), this)),
      expand_(new TodoIconButton({}, this)),
      menu_(new TodoItemMenu(this)),
      addSubtask_(new TodoAddButton(QStringLiteral("添加子任务"), true, this)) {
    grip_->hide();
    // The grip owns the effect once it is set; gripOpacity_ is a borrowed pointer through which
    // refresh() dims the grip.
    grip_->setGraphicsEffect(gripOpacity_ = new QGraphicsOpacityEffect(grip_));
    // The handlers set up here read item_.id when they run, not now, so they need no reconnecting
    // when the card gets another to-do.
    grip_->setMove([this](int offset) { host_.store().moveBy(item_.id, offset); });
    expand_->setFixedSize(int(kControl), int(kControl));
    connect(circle_, &QAbstractButton::clicked, this, &TodoTaskCard::complete);
    connect(title_, &TodoTitleView::clicked, this, &TodoTaskCard::titleClicked);
    connect(expand_, &QAbstractButton::clicked, this, [this] { host_.toggleExpansion(item_.id); });
    connect(addSubtask_, &QAbstractButton::clicked, this,
            [this] { host_.beginDraft(Draft::child(item_.id), QString(), std::nullopt); });
    menu_->setOnCommand([this](TodoItemMenuCommand command) { perform(command); });
}

// Walks the to-do's own order, since rows_ is looked up by id, and skips subtasks without a row.
// refresh() relies on this order to pair rows with the layout's tops by index. A collapsed card
// has dropped its rows and gives an empty list.
QList<TodoSubtaskRow*> TodoTaskCard::subtaskRows() const {
    QList<TodoSubtaskRow*> result;
    for (const TodoSubitem& subtask : item_.subtasks) {
        if (TodoSubtaskRow* row = rows_.value(subtask.id)) result.append(row);
    }
    return result;
}

// The installer is kept, not just applied: rows made later by refreshSubtasks() and handles
// installed for a new to-do need it too.
void TodoTaskCard::setDragInstaller(const TodoDragInstaller& installer) {
    installer_ = installer;
    installHandles();
    for (TodoSubtaskRow* row : std::as_const(rows_)) row->setDragInstaller(installer);
}

// Needs both an installer and a to-do, which may arrive in either order, so setDragInstaller() and
// refresh() both call it and the earlier call does nothing. The sources carry the id by value, so
// they have to be installed again when the card changes its to-do.
void TodoTaskCard::installHandles() {
    if (!installer_ || item_.id.isNull()) return;
    installer_(grip_, {TodoDragSource::Kind::task, item_.id, {}, 3, true});
    installer_(title_, {TodoDragSource::Kind::task, item_.id, {}, 6, false});
}

// The title, circle, grip, expand button and menu stay, because refresh() fills them anew.
// Clearing reminder_ matters beyond the reminder line itself: refresh() takes its absence as the
// sign of a newly bound to-do.
void TodoTaskCard::unbind() {
    // What was made for the to-do the card showed: its reminder line, its timer card, its
    // subtask rows and editors, and the drag's presentation of its rows. One of them may
    // be inside its own event handler, so they go on the next turn.
    const auto discard = [](QWidget* widget) {
        if (!widget) return;
        widget->hide();
        widget->deleteLater();
    };
    discard(reminder_);
    reminder_ = nullptr;
    discard(timerArea_);
    timerArea_ = nullptr;
    for (TodoSubtaskRow* row : std::as_const(rows_)) discard(row);
    rows_.clear();
    rowHeights_.clear();
    rowOffsets_.clear();
    hiddenRow_.reset();
    discard(subtaskEditor_);
    subtaskEditor_ = nullptr;
    // The frame, monitor and editor are made and dropped together, so the frame's pointer stands
    // for all three. The editor was handed to the frame, so here just its pointer is cleared.
    if (renameValidation_) {
        discard(renameValidation_);
        renameMonitor_->deleteLater();
        renameValidation_ = nullptr;
        renameMonitor_ = nullptr;
        renameEditor_ = nullptr;
        renameDraft_ = QUuid();
    }
}

// Safe to repeat with the same to-do: existing widgets are updated, not rebuilt. Returns the exact
// layout height, while the widget itself is fixed to that height rounded up, so 100.2 is returned
// as it is and the card becomes 101 high.
double TodoTaskCard::refresh(const TodoItem& item) {
    // The ids must be compared before item_ is overwritten, or the change of to-do would go
    // unnoticed and the old rows, editors and reminder line would stay.
    if (!item_.id.isNull() && item_.id != item.id) unbind();
    // True once per bound to-do, not once per card, since unbind() clears reminder_.
    const bool firstRefresh = !reminder_;
    item_ = item;
    if (firstRefresh) {
        // The reminder line names its to-do in its identifiers.
        reminder_ = new TodoReminderLine(
            item.id, [host = &host_](const TodoReminder& reminder, Date now) { return host->reminderText(reminder, now); },
            {[this] { host_.openReminderEditor(item_.id); },
             [this] {
                 // The transition gets the store and a copy of the id, not the card, so it does
                 // not depend on what the card shows by the time it runs.
                 AppStore& store = host_.store();
                 const QUuid id = item_.id;
                 host_.inContentTransition([&store, id] { store.removeReminder(id); });
             }},
            this);
        installHandles();
    }

    const TodoPanelState& state = host_.state();
    const TodoSnapshot& snapshot = host_.store().snapshot();
    const TodoTextMeasure& measure = host_.measure();
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    const bool english = environment.english;

    // Selected and displayed are separate facts: the first decides the title width, padding and
    // separator, the second the prominent type and the dimmed grip.
    selected_ = snapshot.selectedID == item.id;
    const bool prominent = snapshot.displayedID() == item.id;
    timed_ = snapshot.session && snapshot.session->itemID == item.id;
    const bool onDurationPage = state.page == PopoverPage::duration(item.id);
    // Any running session rules out the setup, even one on another to-do. In that case timed_ is
    // false as well, so the card has no timer area at all.
    const bool setupShown = onDurationPage && !snapshot.session;
    const bool renaming = state.draft == Draft::rename(item.id);
    // The composition is counted along with the draft, so the height and the length check follow
    // text the input method has not committed yet.
    const QString editingText =
        renaming ? TodoDraftText::editingText(state.draftText, state.draftComposition) : item.title;
    const bool exceeds = renaming && TodoDraftText::exceedsLimit(state.draft, editingText);
    // The width comes from the saved title, so it does not shift while the user types. Growth of
    // the edited text goes into the reserve, and a draft over the limit adds the message's
    // allowance on top.
    const double width = TodoPopoverSizing::titleMeasureWidth(item.title, selected_, prominent, measure);
    double reserve = TodoPanelHeights::taskTitleEditorReserve(item.title, editingText, selected_, width, prominent, measure);
    if (exceeds) reserve += TodoDraftValidationFrame::kAllowance;
    const bool expanded = host_.effectiveExpanded().contains(item.id);
    const bool sorting = state.isSorting;
    highlighted_ = host_.store().highlightedReminderID() == item.id;

    // The row.
    title_->setContent({item.title, selected_, prominent, width, reserve, renaming, editingText,
                        snapshot.menuBarEntry == true});
    const double top = TodoCardGeometry::rowTopPadding(selected_);
    const QFont font = QtTodoTextMeasure::fontOf(titleStyle(prominent));
    // The first character's shift is added to the title's x; an empty title has no glyph to
    // measure and takes 0. The origin stays unrounded because refreshRename() places the editor
    // from it too.
    const double inset = item.title.isEmpty() ? 0 : TodoGlyphInk::leadingShift(TextHeadFit::shownHead(item.title, 1), font);
    const QPointF titleOrigin(kTitleX + inset, top);
    title_->move(int(std::lround(titleOrigin.x())), int(std::lround(titleOrigin.y())));
    title_->setCursor(sorting || state.draft ? Qt::ArrowCursor : Qt::IBeamCursor);
    // Centres the 30-high controls on the title's capital letters, so the title must have its
    // content by now. With a top padding of 10 and a cap middle of 16, they start at 10 + 16 − 15
    // = 11.
    const double controlTop = top + title_->capMiddle() - kControl / 2;

    circle_->move(int(kLeadingX), int(std::lround(controlTop)));
    circle_->setLabel(QStringLiteral("完成") + item.title);
    // The circle is reset on each refresh; completion goes through complete() to the store or the
    // host and is not kept in the circle.
    circle_->setComplete(false);
    circle_->setVisible(!sorting);
    // The grip takes the circle's place in sort mode, centred in a slot 28 wide: x is 20 + (28 −
    // 20) / 2 = 24.
    grip_->setGeometry(int(kLeadingX + (28 - kGripWidth) / 2), int(std::lround(controlTop)), int(kGripWidth), int(kControl));
    grip_->setVisible(sorting);
    grip_->setName(todoListText(QStringLiteral("拖拽排序"), english));
    grip_->setToolTip(todoListText(prominent ? QStringLiteral("菜单栏显示期间保持置顶")
                                             : QStringLiteral("拖拽排序；松开后保存，Esc 取消"),
                                   english));
    gripOpacity_->setOpacity(prominent ? 0.45 : 1.0);

    expand_->setVisible(!item.subtasks.isEmpty());
    expand_->move(int(kExpandX), int(std::lround(controlTop)));
    // The painter keeps its own copy of expanded, so it has to be set again on each refresh for
    // the glyph to follow the state.
    expand_->setPainter([expanded](QPainter& painter, const QRectF& frame, const QColor& color) {
        TodoControlGlyph::paint(painter, frame,
                                expanded ? TodoControlGlyph::Kind::expand : TodoControlGlyph::Kind::collapse, 18, color);
    });
    expand_->setColors(colors.icon, colors.icon);
    expand_->setEnabled(!sorting);
    expand_->setAccessibleName(todoListText(expanded ? QStringLiteral("收起子任务") : QStringLiteral("展开子任务"), english));
    menu_->move(int(kMenuX), int(std::lround(controlTop)));
    menu_->setValues(TodoItemMenuModel::values(snapshot, item));
    menu_->setInteractive(!sorting);

    refreshRename(renaming, titleOrigin, width, selected_, prominent);

    // The blocks under the row.
    TodoCardMetrics metrics;
    metrics.selected = selected_;
    metrics.prominent = prominent;
    metrics.titleLines = TodoTitleView::titleLines(item.title, width, selected_, prominent, measure);
    metrics.titleReserve = reserve;
    metrics.hasReminder = item.reminder.has_value();
    // The setup takes 167, a running timer 90, and neither takes 0. The same number sizes the
    // timer widget below, so the space in the layout and the widget agree.
    metrics.timerArea = setupShown ? 167 : (timed_ ? 90 : 0);
    metrics.timed = timed_;
    metrics.expanded = expanded;
    // Must run before the metrics are filled: it records the row heights read below and creates or
    // drops subtaskEditor_, which decides the height of the last row.
    refreshSubtasks(expanded);
    if (expanded) {
        for (const TodoSubitem& subtask : item.subtasks) metrics.subtaskRows.append(rowHeights_.value(subtask.id));
        // An open editor reports its own height; the add button is a constant 44, the same height
        // it is given further down.
        metrics.addRow = subtaskEditor_ ? subtaskEditor_->refresh() : 44;
        metrics.compactTail = selected_ && item.subtasks.isEmpty() && !item.reminder && !onDurationPage && !timed_;
        metrics.addClearance = TodoPanelHeights::addChildClearance(item, std::nullopt, host_.heightInputs(), measure);
    }
    layout_ = TodoCardGeometry::layout(metrics);

    reminder_->setVisible(item.reminder.has_value());
    if (item.reminder) {
        // The widget starts 6 above the layout's reminder top, so a top of 60 puts it at 54.
        reminder_->setGeometry(0, int(std::lround(layout_.reminderTop - 6)), 404, int(TodoReminderLine::kHeight));
        reminder_->display(*item.reminder, host_.store().clock().now());
        reminder_->setSorting(sorting);
    }

    refreshTimerArea(setupShown || timed_, setupShown);
    if (timerArea_) {
        timerArea_->setGeometry(0, int(std::lround(layout_.timerTop)), 404, int(metrics.timerArea));
        // While sorting, clicks pass through a running timer to the card, but the setup keeps
        // taking them.
        timerArea_->setAttribute(Qt::WA_TransparentForMouseEvents, sorting && !setupShown);
    }

    if (expanded) {
        const QList<TodoSubtaskRow*> rows = subtaskRows();
        // Both lists follow the order of the to-do's subtasks, so one index serves both, and the
        // two bounds keep it within the shorter.
        for (int i = 0; i < rows.size() && i < layout_.subtaskTops.size(); ++i) {
            const QUuid id = rows[i]->subtask().id;
            // A drag offset shifts the row without changing the layout: a top of 120 with an
            // offset of −39 is drawn at 81. A hidden row likewise keeps its slot, because its
            // height is still in the metrics.
            rows[i]->move(0, int(std::lround(layout_.subtaskTops[i] + rowOffsets_.value(id, 0))));
            rows[i]->setVisible(hiddenRow_ != id);
        }
        const int addTop = int(std::lround(layout_.addRowTop));
        if (subtaskEditor_) {
            subtaskEditor_->move(0, addTop);
        } else {
            // The button runs from x 51 to 22 before the card's right edge, which makes it 404 −
            // 51 − 22 = 331 wide.
            addSubtask_->setGeometry(51, addTop, 404 - 51 - 22, 44);
            addSubtask_->setEnabled(!sorting);
            addSubtask_->setReduceMotion(host_.reduceMotion());
        }
    }
    addSubtask_->setVisible(expanded && !subtaskEditor_);

    setFixedSize(404, int(std::ceil(layout_.height)));
    update();
    return layout_.height;
}

// Keeps one editor per draft: the draft's id decides whether widgets are built, while later calls
// for the same draft resize, rebind the text and reposition. Once the state no longer asks for a
// rename, the widgets go.
void TodoTaskCard::refreshRename(bool renaming, const QPointF& titleOrigin, double width, bool selected, bool prominent) {
    const TodoPanelState& state = host_.state();
    if (!renaming) {
        if (renameValidation_) {
            // The editor may be inside its own key handler (Return saved the draft).
            renameValidation_->hide();
            renameValidation_->deleteLater();
            renameMonitor_->deleteLater();
            renameValidation_ = nullptr;
            renameMonitor_ = nullptr;
            renameEditor_ = nullptr;
            renameDraft_ = QUuid();
        }
        return;
    }
    const TodoSnapshot& snapshot = host_.store().snapshot();
    const double lineHeight = prominent ? 32 : 24;
    const double editorWidth = selected ? width : kCardUnselectedEditorWidth;
    const double fontSize = TodoDraftText::editorFontSize(state.draft, snapshot);
    const QString editingText = TodoDraftText::editingText(state.draftText, state.draftComposition);
    // On a selected card the end of the first line stays free of text. With a width of 280 and an
    // exclusion of 40, the strip covers x 240 to 280 and is one line high, so later lines use the
    // full width.
    std::optional<QRectF> exclusion;
    if (selected) exclusion = QRectF(editorWidth - InlineTodoTitleEditor::kTrailingExclusion, 0,
                                     InlineTodoTitleEditor::kTrailingExclusion, lineHeight);
    // An empty draft still gets one line to type in, and kEditorLineLimit is passed to bound the
    // measuring.
    const int lines = std::max(
        host_.measure()
            .lines(editingText, editorWidth, {fontSize, TodoTitleTypography::weight, lineHeight}, exclusion,
                   kEditorLineLimit)
            .withCaretLine(),
        1);
    // Three lines at 32 on a selected card give 3 × 32 + 2 = 98; three at 24 on an unselected one
    // give 72.
    const double editorHeight = lines * lineHeight + (selected ? 2 : 0);

    // A different draft id means a new rename began while the old editor was still up, so the old
    // widgets are dropped and fresh ones built with the new draft's click position.
    if (!renameEditor_ || renameDraft_ != state.draftID) {
        if (renameValidation_) {
            renameValidation_->hide();
            renameValidation_->deleteLater();
            renameMonitor_->deleteLater();
        }
        renameDraft_ = state.draftID;
        InlineTodoTitleEditorStyle style;
        style.width = editorWidth;
        style.height = editorHeight;
        style.fontSize = fontSize;
        style.lineHeight = lineHeight;
        style.selected = selected;
        style.textColor = PanelEnvironment::of(this).colors().ink;
        renameMonitor_ = new DraftOutsideClickMonitor(&host_, this);
        renameMonitor_->setTrailingControls(kRenameTrailingControls);
        TodoListHost* host = &host_;
        const QUuid draftID = state.draftID;
        renameMonitor_->setIsComposing([host] { return host->state().draftComposition.has_value(); });
        // The handler remembers which draft it was made for. A monitor on its way out can then not
        // commit a draft opened after its own.
        renameMonitor_->setOnOutsideClick([host, draftID] {
            if (host->state().draftID == draftID) host->commitPendingCreation();
        });
        renameMonitor_->show();
        renameValidation_ = new TodoDraftValidationFrame(this);
        // The click was taken on the title; the editor's lines start below its top padding.
        std::optional<QPointF> click = state.draftClickLocation;
        if (click) *click -= QPointF(0, TodoCardGeometry::titleTopPadding(prominent));
        renameEditor_ = new InlineTodoTitleEditor(style, TodoListEditorCallbacks::make(host_), &session_, click);
        renameValidation_->setEditor(renameEditor_);
        renameValidation_->show();
    }
    renameEditor_->setEditorSize(editorWidth, editorHeight);
    // The editor is given the draft without the composition, unlike the measuring and the limit
    // check, which count it.
    renameEditor_->showBoundText(state.draftText);
    renameValidation_->setInvalid(TodoDraftText::exceedsLimit(state.draft, editingText));
    renameValidation_->relayout(editorWidth);
    // The editor's lines lie exactly over the title's.
    renameValidation_->move(int(std::lround(titleOrigin.x())),
                            int(std::lround(titleOrigin.y() + TodoCardGeometry::titleTopPadding(prominent))));
    renameValidation_->raise();
    // Comes last because the monitor copies the frame's geometry, which is settled by the relayout
    // and the move above.
    renameMonitor_->setGeometry(renameValidation_->geometry());
}

// Setup and running timer are different widgets, so a change from one to the other replaces the
// area even though one is wanted throughout. The host may return none; the pointer then stays null
// and the next refresh asks again.
void TodoTaskCard::refreshTimerArea(bool wanted, bool setup) {
    if (timerArea_ && (!wanted || timerAreaIsSetup_ != setup)) {
        timerArea_->hide();
        timerArea_->deleteLater();
        timerArea_ = nullptr;
    }
    if (wanted && !timerArea_) {
        timerArea_ = host_.makeTimerArea(item_.id, this);
        timerAreaIsSetup_ = setup;
        if (timerArea_) timerArea_->show();
    }
    if (timerArea_) host_.refreshTimerArea(timerArea_, item_.id);
}

// Matches rows_ to the to-do's subtasks: missing rows are made, present ones refreshed and
// measured, and the rest removed. When collapsed, nothing counts as present, so the rows all go.
void TodoTaskCard::refreshSubtasks(bool expanded) {
    const TodoPanelState& state = host_.state();
    QSet<QUuid> present;
    if (expanded) {
        for (const TodoSubitem& subtask : item_.subtasks) {
            present.insert(subtask.id);
            TodoSubtaskRow* row = rows_.value(subtask.id);
            if (!row) {
                row = new TodoSubtaskRow(host_, session_, this);
                rows_.insert(subtask.id, row);
                // A new row gets its subtask before the drag installer and before it is shown; the
                // refresh below then records its height as for existing rows.
                row->refresh(subtask, item_);
                if (installer_) row->setDragInstaller(installer_);
                row->show();
            }
            rowHeights_.insert(subtask.id, row->refresh(subtask, item_));
        }
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        rowHeights_.remove(it.key());
        // erase() already returns the next entry, so the iterator is advanced by hand just for the
        // rows that stay.
        it = rows_.erase(it);
    }
    // The editor needs both an expanded card and a draft for a child of this very to-do;
    // collapsing the card removes the widget but leaves the draft in the state.
    const bool newSubtask = expanded && state.draft == Draft::child(item_.id);
    if (newSubtask && !subtaskEditor_) {
        subtaskEditor_ = new TodoEditorRow(31, host_, session_, this);
        subtaskEditor_->show();
    } else if (!newSubtask && subtaskEditor_) {
        subtaskEditor_->hide();
        subtaskEditor_->deleteLater();
        subtaskEditor_ = nullptr;
    }
}

// An offset of 0 removes the entry, since refresh() reads a missing one as 0. The refresh is
// skipped while no to-do is bound, as it would build a reminder line for a null id.
void TodoTaskCard::setSubtaskOffset(const QUuid& subtaskID, double offset) {
    if (offset == 0) {
        rowOffsets_.remove(subtaskID);
    } else {
        rowOffsets_.insert(subtaskID, offset);
    }
    if (!item_.id.isNull()) refresh(item_);
}

// An empty value shows the rows again, because no id equals it.
void TodoTaskCard::setHiddenSubtask(const std::optional<QUuid>& subtaskID) {
    hiddenRow_ = subtaskID;
    if (!item_.id.isNull()) refresh(item_);
}

// Updates just the parts that depend on the time and leaves the layout alone, which makes it
// cheaper than refresh().
void TodoTaskCard::tick() {
    if (reminder_ && item_.reminder) reminder_->display(*item_.reminder, host_.store().clock().now());
    if (timerArea_) host_.refreshTimerArea(timerArea_, item_.id);
}

// A to-do with a running session is not completed here; the host gets a pending action instead.
// Otherwise the transition works on a copy of the to-do, since item_ may change with the next
// refresh.
void TodoTaskCard::complete() {
    const TodoSnapshot& snapshot = host_.store().snapshot();
    if (snapshot.session && snapshot.session->itemID == item_.id) {
        host_.setPending(PendingAction::complete(item_.id));
        return;
    }
    AppStore& store = host_.store();
    const TodoItem item = item_;
    host_.inContentTransition([&store, item] { store.complete(item); });
}

// An open draft of any kind blocks a rename by click, as sort mode does; refresh() shows the arrow
// cursor in the same two cases.
void TodoTaskCard::titleClicked(QPointF at) {
    const TodoPanelState& state = host_.state();
    if (state.isSorting || state.draft) return;
    host_.beginDraft(Draft::rename(item_.id), item_.title, at);
}

void TodoTaskCard::perform(TodoItemMenuCommand command) {
    const QUuid id = item_.id;
    AppStore& store = host_.store();
    const TodoSnapshot& snapshot = store.snapshot();
    switch (command) {
    case TodoItemMenuCommand::toggleDisplay:
        // Hiding needs no check. Showing is immediate if this to-do is already selected or no
        // session runs. If A is selected and timed and the user picks B, the selection of B
        // becomes a pending action.
        if (snapshot.displayedID() == id) {
            host_.inContentTransition([&store] { store.hideMenuBarTitle(); });
        } else if (snapshot.selectedID == id || !snapshot.session) {
            host_.inContentTransition([&store, id] { store.select(id); });
        } else {
            host_.setPending(PendingAction::select(id));
        }
        break;
    case TodoItemMenuCommand::rename:
        host_.beginDraft(Draft::rename(id), item_.title, std::nullopt);
        break;
    case TodoItemMenuCommand::addChild:
        host_.addSubtaskFromMenu(id);
        break;
    case TodoItemMenuCommand::editReminder:
        host_.openReminderEditor(id);
        break;
    case TodoItemMenuCommand::startStopwatch:
        host_.requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
        break;
    case TodoItemMenuCommand::startCountdown:
        // Unlike the stopwatch, which starts without a duration, the countdown first asks for its
        // configuration.
        host_.requestTimer(TodoTimerIntent::configureCountdown(id));
        break;
    case TodoItemMenuCommand::deleteItem:
        host_.setPending(PendingAction::deleteItem(id));
        break;
    }
}

void TodoTaskCard::paintEvent(QPaintEvent*) {
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tint covers the row and, if there is one, the reminder line, but not the timer or
    // subtasks. It is 404 − 2 × 12 = 380 wide and lies under the child widgets, which paint after
    // the card.
    if (highlighted_) {
        QColor tint = colors.ink;
        tint.setAlphaF(0.045f);
        const double blockHeight = layout_.rowHeight + (item_.reminder ? TodoCardGeometry::kReminderLine : 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(kHighlightInset, 0, 404 - 2 * kHighlightInset, blockHeight), 8, 8);
    }
    if (selected_) {
        painter.fillRect(QRectF(kSeparatorInset, layout_.separatorTop, 404 - 2 * kSeparatorInset, 0.5), colors.line);
    }
}

}  // namespace quillon
