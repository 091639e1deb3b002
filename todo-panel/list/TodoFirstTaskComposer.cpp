/*
 * Lays out the screen for typing a first to-do, and keeps no draft of its own beyond the last
 * values it was given to show. The owner calls openEditor for a new draft and display whenever
 * that draft changes; what the user does leaves through the Actions callbacks and the editor
 * session. New values, a new environment and a new size all end in relayout, which places the
 * field from the top and the controls from the bottom.
 */
#include "todo-panel/list/TodoFirstTaskComposer.h"

#include <QEvent>
#include <QLabel>

#include "core/todo/UserCharacters.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoListText.h"
#include "todo-panel/drafts/DraftOutsideClickMonitor.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/drafts/TodoFirstTaskEditor.h"
#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/EditorSaveClickPreparation.h"

namespace quillon {

namespace {

constexpr int kComposerSide = 24;
constexpr int kComposerTop = 24;
constexpr int kComposerBottom = 28;
constexpr int kComposerTitleHeight = 18;
constexpr int kFieldGap = 16;
constexpr int kMinimumSpace = 24;
constexpr int kComposerRowHeight = 32;
constexpr int kButton = 32;
constexpr int kHintGap = 12;
constexpr int kHintHeight = 14;

TodoIconButton::Painter symbol(const QString& name) {
    return [name](QPainter& painter, const QRectF& frame, const QColor& color) {
        const double points = 15;
        const double side = SystemSymbols::imageSide(points);
        if (auto image = SystemSymbols::image(name, points, SymbolWeight::medium, color)) {
            image->paint(painter, QRectF(frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), color);
        }
    };
}

void colorLabel(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

// savePreparation_ is built from save_, so save_ has to stay declared before it in the class:
// members are initialised in declaration order, not in the order written here.
TodoFirstTaskComposer::TodoFirstTaskComposer(Actions actions, CompositionEditorSession& session,
                                             QObject* actionContext, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      session_(session),
      actionContext_(actionContext),
      title_(new QLabel(this)),
      validation_(new TodoDraftValidationFrame(this)),
      counter_(new QLabel(this)),
      save_(new TodoIconButton(symbol(QStringLiteral("checkmark")), this)),
      cancel_(new TodoIconButton(symbol(QStringLiteral("xmark")), this)),
      savePreparation_(new EditorSaveClickPreparation(save_, &session)),
      hint_(new QLabel(this)),
      monitor_(new DraftOutsideClickMonitor(actionContext, this)) {
    title_->setFont(fontOfPixelSize(14, QFont::Medium));
    counter_->setFont(fontOfPixelSize(13, QFont::Medium));
    hint_->setFont(fontOfPixelSize(12, QFont::Medium));
    hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    save_->setFixedSize(kButton, kButton);
    cancel_->setFixedSize(kButton, kButton);
    connect(save_, &QAbstractButton::clicked, this, [this] { session_.save(); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        if (actions_.cancel) actions_.cancel();
    });
    monitor_->setIsComposing([this] { return actions_.isComposing && actions_.isComposing(); });
    // The monitor is made last and so lies above its siblings; lowering it lets the field and the
    // buttons get their clicks first.
    monitor_->lower();
    display(QString(), false, false);
    refreshTexts();
}

// Remembered for fields opened later and passed on to the open one. Null clears the remembered
// value but leaves the open field with the input method it has.
void TodoFirstTaskComposer::setInputMethod(InputMethod* inputMethod) {
    inputMethod_ = inputMethod;
    if (editor_ && inputMethod) editor_->setInputMethod(inputMethod);
}

void TodoFirstTaskComposer::openEditor() {
    // The old field lives until control is back in the event loop, so a call still running inside
    // it can finish.
    if (editor_) editor_->deleteLater();
    const PanelEnvironment environment = PanelEnvironment::of(this);
    // The callbacks are asked for anew with each field, so they belong to the draft open now;
    // without a provider the field gets default ones.
    auto* editor = new TodoFirstTaskEditor(actions_.editorCallbacks ? actions_.editorCallbacks() : TodoTitleEditorCallbacks{},
                                           &session_, environment.colors().ink);
    if (inputMethod_) editor->setInputMethod(inputMethod_);
    editor_ = editor;
    validation_->setEditor(editor);
    if (actions_.outsideClickAction) monitor_->setOnOutsideClick(actions_.outsideClickAction());
    relayout();
}

// Keeps the text and the save flag so that refreshTexts can show them again after a language or
// colour change. The limit flag is not kept here; refreshTexts reads it back from the validation
// frame.
void TodoFirstTaskComposer::display(const QString& draftText, bool canSave, bool exceedsLimit) {
    text_ = draftText;
    count_ = int(userCharacterCount(draftText));
    canSave_ = canSave;
    const bool english = PanelEnvironment::of(this).english;
    counter_->setText(QStringLiteral("%1/%2").arg(count_).arg(TodoDraftText::kLimit));
    counter_->setAccessibleName(english ? QStringLiteral("%1 of at most %2 characters").arg(count_).arg(TodoDraftText::kLimit)
                                        : QStringLiteral("已输入 %1 字，最多 %2 字").arg(count_).arg(TodoDraftText::kLimit));
    save_->setEnabled(canSave);
    savePreparation_->setEnabled(canSave);
    if (editor_) editor_->showBoundText(draftText);
    validation_->setInvalid(exceedsLimit);
    relayout();
}

void TodoFirstTaskComposer::refreshTexts() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    const bool english = environment.english;
    title_->setText(todoListText(QStringLiteral("添加待办"), english));
    hint_->setText(todoListText(QStringLiteral("回车保存 · Esc 取消"), english));
    save_->setAccessibleName(todoListText(QStringLiteral("保存待办"), english));
    cancel_->setAccessibleName(todoListText(QStringLiteral("取消新增待办"), english));
    save_->setColors(colors.blue, colors.disabled);
    cancel_->setColors(colors.red, colors.red);
    for (QLabel* label : {title_, counter_, hint_}) colorLabel(label, colors.secondary);
    // The counter's accessible name depends on the language, so the last values go through display
    // once more.
    display(text_, canSave_, validation_->isInvalid());
}

bool TodoFirstTaskComposer::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) refreshTexts();
    return QWidget::event(event);
}

void TodoFirstTaskComposer::resizeEvent(QResizeEvent*) { relayout(); }

void TodoFirstTaskComposer::relayout() {
    const int inner = std::max(0, width() - 2 * kComposerSide);
    int y = kComposerTop;
    title_->setGeometry(kComposerSide, y, inner, kComposerTitleHeight);
    y += kComposerTitleHeight + kFieldGap;
    // The frame must be laid out before its height is read below, since that height decides how
    // far down the controls are pushed.
    validation_->relayout(TodoFirstTaskEditor::kWidth);
    validation_->move(kComposerSide, y);
    const int fieldBottom = y + validation_->height();
    // The controls sit at the bottom; the space above them takes what is left.
    const int hintTop = std::max(height() - kComposerBottom - kHintHeight, fieldBottom + kMinimumSpace + kComposerRowHeight + kHintGap);
    // With the field ending at 100, the hint may start no higher than 100 + 24 + 32 + 12 = 168. At
    // height 400 it starts at 400 - 28 - 14 = 358 and the row at 314. At height 180 the bottom
    // would give 138, so 168 wins and the row starts at 124, 24 below the field.
    const int rowTop = hintTop - kHintGap - kComposerRowHeight;
    counter_->setGeometry(kComposerSide, rowTop, inner / 2, kComposerRowHeight);
    cancel_->move(kComposerSide + inner - kButton, rowTop);
    save_->move(kComposerSide + inner - kButton - 8 - kButton, rowTop);
    hint_->setGeometry(kComposerSide, hintTop, inner, kHintHeight);
    // Clicks on the composer itself count as inside; the rest of the panel is outside.
    monitor_->setGeometry(kComposerSide, kComposerTop, inner, hintTop + kHintHeight - kComposerTop);
}

}  // namespace quillon
