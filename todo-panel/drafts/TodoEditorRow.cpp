#include "todo-panel/drafts/TodoEditorRow.h"

#include <QPainter>
#include <cmath>

#include "core/store/AppStore.h"
#include "todo-panel/card/TodoControlGlyph.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoListText.h"
#include "todo-panel/drafts/DraftOutsideClickMonitor.h"
#include "todo-panel/drafts/InlineTodoTitleEditor.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/list/TodoListEditorCallbacks.h"
#include "todo-panel/list/TodoListHost.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/timer/TodoGlyphInk.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/EditorSaveClickPreparation.h"
#include "ui-kit/viewport/PanelEditorVisibility.h"

namespace quillon {

namespace {

constexpr double kEditorControl = 30;
constexpr double kEditorSpacing = 11;
constexpr double kRingColumn = 28;

TodoIconButton::Painter editorGlyph(TodoControlGlyph::Kind kind) {
    return [kind](QPainter& painter, const QRectF& frame, const QColor& color) {
        TodoControlGlyph::paint(painter, frame, kind, 18, color);
    };
}

struct RowConstants {
    double row;          // height of the ring column and the buttons
    double top;          // the row's top padding
    double diameter;     // the ring
    double afterRing;    // space after the ring column
    double fieldWidth;
};

RowConstants constantsFor(bool child) {
    return child ? RowConstants{39, 2.5, 17, 7, 223} : RowConstants{30, 12.5, 18, 7.5, 253.5};
}

}  // namespace

// Host and session are held by reference and must outlive the row. No editor exists yet; the first
// refresh makes it.
TodoEditorRow::TodoEditorRow(double indent, TodoListHost& host, CompositionEditorSession& session, QWidget* parent)
    : QWidget(parent),
      indent_(indent),
      host_(host),
      session_(session),
      monitor_(new DraftOutsideClickMonitor(&host, this)),
      save_(new TodoIconButton(editorGlyph(TodoControlGlyph::Kind::confirm), this)),
      cancel_(new TodoIconButton(editorGlyph(TodoControlGlyph::Kind::cancel), this)),
      savePreparation_(new EditorSaveClickPreparation(save_, &session)) {
    TodoListHost* hostPointer = &host_;
    monitor_->setIsComposing([hostPointer] { return hostPointer->state().draftComposition.has_value(); });
    // Going through the session, not a particular editor, keeps this connection valid when
    // openEditor replaces the editor.
    connect(save_, &QAbstractButton::clicked, this, [this] { session_.save(); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] { host_.cancelDraft(); });
    // The row, with its length message, stays in view in a scrolled list as it grows.
    visibility_ = new PanelEditorVisibility(this);
}

// Height of one text line, which is also the editor height already included in the row's base
// height. Only a subtask outside the current to-do uses 19.
double TodoEditorRow::lineHeight() const {
    if (!isChild()) return 24;
    return TodoDraftText::editingCurrentChild(host_.state().draft, host_.store().snapshot()) ? 24 : 19;
}

double TodoEditorRow::editorHeight() const {
    const TodoPanelHeightInputs inputs = host_.heightInputs();
    return TodoPanelHeights::creationEditorHeight(isChild(), inputs, host_.measure());
}

double TodoEditorRow::rowHeight() const {
    const TodoPanelState& state = host_.state();
    const QString editingText = TodoDraftText::editingText(state.draftText, state.draftComposition);
    const double allowance = TodoDraftText::exceedsLimit(state.draft, editingText) ? TodoDraftValidationFrame::kAllowance : 0;
    const double h = editorHeight() + allowance;
    const double line = lineHeight();
    // Only growth beyond one line is added. A to-do editor of 48 gives 55 + (48 - 24) = 79, or 97
    // with the message's 18. The floor of 0 keeps the row from shrinking below its base.
    return (isChild() ? 44 : 55) + std::max(h - line, 0.0);
}

void TodoEditorRow::openEditor() {
    if (validation_) {
        // deleteLater waits for the event loop, so the old frame is hidden now to keep it from
        // showing beside the new one. Its editor is its child and goes with it.
        validation_->hide();
        validation_->deleteLater();
    }
    const TodoPanelState& state = host_.state();
    const TodoSnapshot& snapshot = host_.store().snapshot();
    editorDraft_ = state.draftID;
    InlineTodoTitleEditorStyle style;
    style.width = constantsFor(isChild()).fieldWidth;
    style.height = lineHeight();
    style.fontSize = TodoDraftText::editorFontSize(state.draft, snapshot);
    style.lineHeight = lineHeight();
    style.placeholder = QStringLiteral("输入待办内容");
    style.textColor = PanelEnvironment::of(this).colors().ink;
    validation_ = new TodoDraftValidationFrame(this);
    // Created without a parent; setEditor below reparents it to the frame, which then owns it.
    editor_ = new InlineTodoTitleEditor(style, TodoListEditorCallbacks::make(host_), &session_, std::nullopt);
    validation_->setEditor(editor_);
    validation_->show();
    TodoListHost* host = &host_;
    // The ID is captured by value and compared at click time, so a callback left from an earlier
    // draft cannot commit a newer one.
    const QUuid draftID = state.draftID;
    monitor_->setOnOutsideClick([host, draftID] {
        if (host->state().draftID == draftID) host->commitPendingCreation();
    });
}

double TodoEditorRow::refresh() {
    const TodoPanelState& state = host_.state();
    // editor_ is a QPointer, so an editor destroyed elsewhere also reads as null and is replaced
    // here.
    if (!editor_ || editorDraft_ != state.draftID) openEditor();
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    const RowConstants c = constantsFor(isChild());
    const QString editingText = TodoDraftText::editingText(state.draftText, state.draftComposition);
    const bool exceeds = TodoDraftText::exceedsLimit(state.draft, editingText);
    const bool currentChild = TodoDraftText::editingCurrentChild(state.draft, host_.store().snapshot());

    // The size must be set before the frame is laid out, because relayout reads the editor's
    // height to place the message and size itself.
    editor_->setEditorSize(c.fieldWidth, editorHeight());
    editor_->showBoundText(state.draftText);
    validation_->setInvalid(exceeds);
    // Needed even when the invalid state did not change: setInvalid then returns early, and a new
    // frame still has width 0.
    validation_->relayout(c.fieldWidth);
    // A new draft, or the length message coming or going, brings the row into view again.
    visibility_->setRevision(state.draftID.toString() + (exceeds ? QStringLiteral("-long") : QString()));

    // The field: 3 below the row's top for a to-do, raised by 4; a subtask's 7.5 (under the
    // to-do the menu bar shows) or 10, raised by 2 or 1, its first editorGlyph's ink lined up
    // with the subtask titles.
    const double fieldLeft = indent_ + 20 + kRingColumn + c.afterRing;
    double fieldTop = c.top + 3 - 4;
    double shift = 0;
    if (isChild()) {
        fieldTop = c.top + (currentChild ? 7.5 - 2 : 10 - 1);
        // With no text there is no first glyph to align, so the shift stays 0.
        if (!editingText.isEmpty()) {
            shift = TodoGlyphInk::leadingShift(editingText, QtTodoTextMeasure::fontOf(
                                                                {TodoDraftText::editorFontSize(state.draft, host_.store().snapshot()),
                                                                 QFont::Normal, 0}));
        }
    }
    validation_->move(int(std::lround(fieldLeft + shift)), int(std::lround(fieldTop)));
    // Read only after relayout and move, so that the monitor gets the frame's final geometry.
    // Lowering it keeps it beneath the frame in the stacking order.
    monitor_->setGeometry(validation_->geometry());
    monitor_->lower();

    // Both kinds of row reach the same columns: 55.5 + 253.5 + 4 = 313 for a to-do, and 86 + 223 +
    // 4 = 313 for a subtask at indent 31. Cancel then starts at 354 and ends at 384, 20 short of
    // the row's width.
    const double buttonsLeft = fieldLeft + c.fieldWidth + 4;
    save_->setGeometry(int(std::lround(buttonsLeft)), int(std::lround(c.top)), int(kEditorControl), int(c.row));
    cancel_->setGeometry(int(std::lround(buttonsLeft + kEditorControl + kEditorSpacing)), int(std::lround(c.top)), int(kEditorControl),
                         int(c.row));
    const bool canSave = TodoDraftText::canSave(editingText);
    save_->setEnabled(canSave);
    // Switched together with the button, so the preparation is active only while a save is
    // possible.
    savePreparation_->setEnabled(canSave);
    save_->setColors(colors.blue, colors.disabled);
    cancel_->setColors(colors.red, colors.red);
    const bool task = state.draft && state.draft->kind == Draft::Kind::task;
    save_->setAccessibleName(todoListText(task ? QStringLiteral("添加待办") : QStringLiteral("保存"), environment.english));
    cancel_->setAccessibleName(
        todoListText(task ? QStringLiteral("取消新增待办") : QStringLiteral("取消新增子任务"), environment.english));

    const double height = rowHeight();
    // The widget rounds up to whole pixels so a fractional height is not cut off, while the caller
    // receives the exact value.
    setFixedSize(404, int(std::ceil(height)));
    update();
    return height;
}

void TodoEditorRow::paintEvent(QPaintEvent*) {
    // The empty ring where the completion circle will be.
    const RowConstants c = constantsFor(isChild());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PanelEnvironment::of(this).colors().ink, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF column(indent_ + 20, c.top, kRingColumn, c.row);
    const QRectF ring(column.center() - QPointF(c.diameter / 2, c.diameter / 2), QSizeF(c.diameter, c.diameter));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the stroke inside the
    // ring's diameter.
    painter.drawEllipse(ring.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace quillon
