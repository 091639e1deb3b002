/*
 * Shows one subtask under its to-do, swapping the title for an inline editor while it is renamed
 * and the circle for a grip in sort mode. The host's state and the store's snapshot decide which
 * appears: refresh() reads both, copies the subtask and its parent, and lays the row out. Input
 * goes the other way, as calls on the host, the store or the editor session. The editor's widgets
 * are made by openEditor() and given up by closeEditor(), which refresh() calls as the draft
 * begins, is replaced or ends.
 */
#include "todo-panel/card/TodoSubtaskRow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <cmath>

#include "core/store/AppStore.h"
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoControlGlyph.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoListText.h"
#include "ui-kit/panel/PanelMenuStyle.h"
#include "todo-panel/card/TodoSortGrip.h"
#include "todo-panel/card/TodoSubtaskDeleteButton.h"
#include "todo-panel/card/TodoSubtaskLines.h"
#include "todo-panel/card/TodoSubtaskTitle.h"
#include "todo-panel/drafts/DraftOutsideClickMonitor.h"
#include "todo-panel/drafts/InlineTodoTitleEditor.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/list/TodoListEditorCallbacks.h"
#include "todo-panel/list/TodoListHost.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/timer/TodoGlyphInk.h"
#include "todo-panel/typography/TodoSubtaskTypography.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelMenu.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/EditorSaveClickPreparation.h"

namespace quillon {

namespace {

// Save spans 313 to 343 and cancel 354 to 384 within the row's 404. Delete shares the cancel
// position, which works because one is shown only while editing and the other only while not.
constexpr double kTrailingX = 313;
constexpr double kCancelX = 354;
constexpr double kSubtaskControl = 30;
constexpr double kEditorTrailingControls = 75;
constexpr double kSubtaskGripWidth = 20;

TodoIconButton::Painter glyph(TodoControlGlyph::Kind kind) {
    return [kind](QPainter& painter, const QRectF& frame, const QColor& color) {
        TodoControlGlyph::paint(painter, frame, kind, 18, color);
    };
}

}  // namespace

TodoSubtaskRow::TodoSubtaskRow(TodoListHost& host, CompositionEditorSession& session, QWidget* parent)
    : QWidget(parent),
      host_(host),
      session_(session),
      circle_(new CircleControl(17, int(kRowHeight), this)),
      grip_(new TodoSortGrip(this)),
      title_(new TodoSubtaskTitle(this)),
      delete_(new TodoSubtaskDeleteButton(this)),
      save_(new TodoIconButton(glyph(TodoControlGlyph::Kind::confirm), this)),
      cancel_(new TodoIconButton(glyph(TodoControlGlyph::Kind::cancel), this)),
      savePreparation_(new EditorSaveClickPreparation(save_, &session)) {
    circle_->move(int(kLeading), 0);
    // The grip sits centred in a slot 28 wide, so it starts (28 - 20) / 2 = 4 after kLeading,
    // where the circle stands outside sort mode.
    grip_->setGeometry(int(kLeading + (28 - kSubtaskGripWidth) / 2), int((kRowHeight - PanelSortGrip::frameHeight) / 2),
                       int(kSubtaskGripWidth), PanelSortGrip::frameHeight);
    grip_->hide();
    save_->setGeometry(int(kTrailingX), 0, int(kSubtaskControl), int(kRowHeight));
    cancel_->setGeometry(int(kCancelX), 0, int(kSubtaskControl), int(kRowHeight));
    save_->hide();
    cancel_->hide();
    delete_->move(int(kCancelX), int((kRowHeight - TodoSubtaskDeleteButton::kHeight) / 2));

    grip_->setMove([this](int offset) { host_.store().moveSubtaskBy(subtask_.id, parentID_, offset); });
    connect(circle_, &QAbstractButton::clicked, this, [this] {
        AppStore& store = host_.store();
        // Copies, because a refresh() during the transition overwrites subtask_ and parent_.
        const TodoSubitem subtask = subtask_;
        const TodoItem parent = parent_;
        host_.inContentTransition([&store, subtask, parent] { store.toggleSubtask(subtask, parent); });
    });
    connect(title_, &TodoSubtaskTitle::clicked, this, [this](QPointF at) {
        const TodoPanelState& state = host_.state();
        // A click must not replace a draft that is already open, nor start one while rows are
        // being sorted.
        if (state.isSorting || state.draft) return;
        host_.beginDraft(Draft::renameSubtask(parentID_, subtask_.id), subtask_.title, at);
    });
    connect(delete_, &QAbstractButton::clicked, this, &TodoSubtaskRow::requestDelete);
    connect(save_, &QAbstractButton::clicked, this, [this] { session_.save(); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] { host_.cancelDraft(); });
}

void TodoSubtaskRow::setDragInstaller(const TodoDragInstaller& installer) {
    installer_ = installer;
    installHandles();
}

// The installer and the first refresh() may come in either order; whichever comes second does the
// installing. The identifiers are those of that moment and later refreshes do not install again,
// so a row has to stay with one subtask.
void TodoSubtaskRow::installHandles() {
    if (!installer_ || parentID_.isNull()) return;
    installer_(grip_, {TodoDragSource::Kind::subtask, parentID_, subtask_.id, 3, true});
    installer_(title_, {TodoDragSource::Kind::subtask, parentID_, subtask_.id, 6, false});
}

// Safe to repeat on every state change: it opens an editor only when the draft is new to this row.
// It returns the exact height, while the widget itself is rounded up to whole pixels.
double TodoSubtaskRow::refresh(const TodoSubitem& subtask, const TodoItem& parent) {
    // A null parent identifier means that no subtask has been given yet; this must be read before
    // the assignment below.
    const bool firstRefresh = parentID_.isNull();
    subtask_ = subtask;
    parent_ = parent;
    parentID_ = parent.id;
    if (firstRefresh) installHandles();

    const TodoPanelState& state = host_.state();
    const TodoSnapshot& snapshot = host_.store().snapshot();
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    const bool english = environment.english;
    const bool current = snapshot.displayedID() == parent.id;
    editing_ = state.draft == Draft::renameSubtask(parent.id, subtask.id);
    // Includes the text still being composed in an input method, so the row grows while the user
    // composes and not only after the text is committed.
    const QString editingText = TodoDraftText::editingText(state.draftText, state.draftComposition);
    const QString text = editing_ ? editingText : subtask.title;
    const TodoTextStyle style = TodoSubtaskTypography::style(current);
    // The caret's line counts too, and an empty text still takes one line.
    const int lines = std::max(host_.measure().lines(text, kTitleWidth, style).withCaretLine(), 1);
    const bool exceeds = editing_ && TodoDraftText::exceedsLimit(state.draft, editingText);
    const double extra = exceeds ? TodoDraftValidationFrame::kAllowance : 0;
    const double topInset = (kRowHeight - style.lineHeight) / 2;
    // One line gives (kRowHeight + lineHeight) / 2, which the minimum raises to kRowHeight as long
    // as the line is no taller than the row. Each further line adds a full lineHeight, and the
    // allowance makes room for the validation frame.
    const double rowHeight = std::max(topInset + lines * style.lineHeight, kRowHeight) + extra;
    setFixedSize(404, int(std::ceil(rowHeight)));

    const bool sorting = state.isSorting;
    const bool draftOpen = state.draft.has_value();
    circle_->setVisible(!sorting);
    grip_->setVisible(sorting);
    circle_->setComplete(subtask.isComplete());
    circle_->setLabel((subtask.isComplete() ? QStringLiteral("恢复") : QStringLiteral("完成")) + subtask.title);
    grip_->setToolTip(todoListText(QStringLiteral("在当前待办内拖拽排序；松开后保存，Esc 取消"), english));
    grip_->setName(todoListText(QStringLiteral("拖拽排序子任务："), english) + subtask.title);

    // The first glyph's ink lines up with the titles above and below.
    const QFont font = QtTodoTextMeasure::fontOf(style);
    // An empty text has no first glyph to measure.
    const double inset = text.isEmpty() ? 0 : TodoGlyphInk::leadingShift(text, font);
    const QPoint titleAt(int(std::lround(kTitleX + inset)), int(std::lround(topInset + (current ? 2 : 0))));
    title_->setContent(subtask.title, TodoSubtaskLines::lines(subtask.title, current), current, subtask.isComplete());
    title_->setFixedWidth(int(kTitleWidth));
    title_->move(titleAt);
    title_->setVisible(!editing_);

    delete_->setTitle(subtask.title);
    // Disabling matters as well as not revealing: keyboard focus alone would otherwise show the
    // button during sorting or an open draft.
    delete_->setEnabled(!sorting && !draftOpen);
    // hovered_ outlives the refresh, so when sorting or a draft ends with the pointer still on the
    // row, the button comes back without a new enter event.
    delete_->setRevealed(hovered_ && !sorting && !draftOpen);
    delete_->setVisible(!editing_);
    save_->setVisible(editing_);
    cancel_->setVisible(editing_);

    if (editing_) {
        // The draft's identifier is compared as well, since a second draft on the same subtask
        // needs a fresh editor and not the one tied to the earlier draft.
        if (!editor_ || editorDraft_ != state.draftID) openEditor();
        const double fontSize = TodoDraftText::editorFontSize(state.draft, snapshot);
        const bool currentChild = TodoDraftText::editingCurrentChild(state.draft, snapshot);
        const TodoTextStyle editorStyle{fontSize, QFont::Normal, currentChild ? 24.0 : 19.0};
        // The editor's height stops growing at kEditorLineLimit lines, and like the title it has
        // at least one.
        const int editorLines = std::max(
            host_.measure().lines(editingText, kTitleWidth, editorStyle, std::nullopt, kEditorLineLimit).withCaretLine(), 1);
        editor_->setEditorSize(kTitleWidth, editorLines * editorStyle.lineHeight);
        // The editor receives the draft text without the composition; the combined text serves
        // only for measuring and checking.
        editor_->showBoundText(state.draftText);
        validation_->setInvalid(exceeds);
        validation_->relayout(kTitleWidth);
        // The same point as the resting title, so the words do not jump when editing starts.
        validation_->move(titleAt);
        // Follows the frame, and so comes after its layout and move.
        monitor_->setGeometry(validation_->geometry());
        const bool canSave = TodoDraftText::canSave(editingText);
        save_->setEnabled(canSave);
        // Kept in step with the button, so that no save is prepared while the button refuses one.
        savePreparation_->setEnabled(canSave);
        save_->setColors(colors.blue, colors.disabled);
        cancel_->setColors(colors.red, colors.red);
        save_->setAccessibleName(todoListText(QStringLiteral("保存子任务"), english));
        cancel_->setAccessibleName(todoListText(QStringLiteral("取消编辑子任务"), english));
    } else if (editor_ || validation_) {
        closeEditor();
    }
    return rowHeight;
}

// Any earlier editor goes first, so the row never holds two. refresh() sets the size, text and
// position right afterwards; the height given here is just one line.
void TodoSubtaskRow::openEditor() {
    closeEditor();
    const TodoPanelState& state = host_.state();
    const TodoSnapshot& snapshot = host_.store().snapshot();
    editorDraft_ = state.draftID;
    const bool currentChild = TodoDraftText::editingCurrentChild(state.draft, snapshot);
    InlineTodoTitleEditorStyle style;
    style.width = kTitleWidth;
    style.height = currentChild ? 24 : 19;
    style.fontSize = TodoDraftText::editorFontSize(state.draft, snapshot);
    style.lineHeight = currentChild ? 24 : 19;
    style.textColor = PanelEnvironment::of(this).colors().ink;

    monitor_ = new DraftOutsideClickMonitor(&host_, this);
    monitor_->setTrailingControls(kEditorTrailingControls);
    // The callbacks capture the host and the draft's identifier rather than the row, so they do
    // not depend on the row's members.
    TodoListHost* host = &host_;
    const QUuid draftID = state.draftID;
    monitor_->setIsComposing([host] { return host->state().draftComposition.has_value(); });
    monitor_->setOnOutsideClick([host, draftID] {
        // A click that arrives after the draft has ended or been replaced must not commit the next
        // one.
        if (host->state().draftID == draftID) host->commitPendingCreation();
    });
    validation_ = new TodoDraftValidationFrame(this);
    editor_ = new InlineTodoTitleEditor(style, TodoListEditorCallbacks::make(host_), &session_, state.draftClickLocation);
    validation_->setEditor(editor_);
    monitor_->show();
    validation_->show();
}

void TodoSubtaskRow::closeEditor() {
    // The editor may be inside its own key handler (Return saved the draft): it goes later.
    for (QWidget* widget : {static_cast<QWidget*>(validation_), static_cast<QWidget*>(monitor_)}) {
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    // Cleared at once although deletion is delayed, so that the next refresh() sees no editor and
    // can open a new one. The editor was handed to the validation frame and is not hidden or
    // deleted separately here.
    validation_ = nullptr;
    monitor_ = nullptr;
    editor_ = nullptr;
    editorDraft_ = QUuid();
}

// An empty list means no menu at all: makeContextMenu() relies on it to return null during sorting
// or an open draft.
QStringList TodoSubtaskRow::contextMenuEntries() const {
    const TodoPanelState& state = host_.state();
    if (state.isSorting || state.draft) return {};
    return {todoListText(QStringLiteral("删除子任务"), PanelEnvironment::of(this).english)};
}

// Shared by the button and the context menu. It only records the pending action with the host; the
// subtask is still there afterwards.
void TodoSubtaskRow::requestDelete() { host_.setPending(PendingAction::deleteSubtask(parentID_, subtask_.id)); }

void TodoSubtaskRow::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    const TodoPanelState& state = host_.state();
    // The same conditions as in refresh(), applied at once because entering the row causes no
    // refresh by itself.
    delete_->setRevealed(!state.isSorting && !state.draft);
    QWidget::enterEvent(event);
}

void TodoSubtaskRow::leaveEvent(QEvent* event) {
    hovered_ = false;
    delete_->setRevealed(false);
    QWidget::leaveEvent(event);
}

std::unique_ptr<QMenu> TodoSubtaskRow::makeContextMenu() const {
    if (contextMenuEntries().isEmpty()) return nullptr;
    auto menu = std::make_unique<QMenu>();
    // Filled again, in the panel's new look and language, while it is open.
    PanelMenu::follow(*menu, *this, [](QMenu& target, const PanelEnvironment& environment) {
        QAction* remove = target.addAction(todoListText(QStringLiteral("删除子任务"), environment.english));
        // Marks the entry so that contextMenuEvent() can tell it was the one chosen.
        remove->setData(true);
        PanelMenuStyle::markDestructive(*remove);
        // The trash in the entry's red, as on the other rows' menus.
        const QColor red = PanelMenuStyle::destructiveInk(environment.scheme);
        if (auto image = ActionIcons::image(ActionIcon::deleteItem, red, 1)) remove->setIcon(image->icon(red));
    });
    return menu;
}

void TodoSubtaskRow::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = makeContextMenu();
    if (!menu) return;
    // The row may be destroyed while the menu is open, so it is checked before any member is used.
    // A menu closed without a choice gives no action, and nothing is requested.
    const QPointer<TodoSubtaskRow> self(this);
    QAction* chosen = PanelMenu::exec(*menu, *this, event->globalPos());
    if (self && chosen && chosen->data().toBool()) requestDelete();
}

}  // namespace quillon
