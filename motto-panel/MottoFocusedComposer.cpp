/*
 * Lays out the large composer once and then keeps it in step with the store. Typing goes through
 * the editor callbacks into the store, whose signals come back to refresh; refresh rereads the
 * store instead of relying on what a signal carries. A changed draft is also handed to the editor,
 * so changes made elsewhere appear in it. The editor and the save button share the controller's
 * editor session, which is how a save reaches the text being typed.
 */
#include "motto-panel/MottoFocusedComposer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mottos/model/MottoText.h"
#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoComposerButton.h"
#include "motto-panel/MottoComposerParts.h"
#include "motto-panel/MottoPanelController.h"
#include "motto-panel/MottoPanelTexts.h"
#include "motto-panel/MottoTextEditor.h"
#include "mottos/rules/MottoTextRules.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/controls/InputValidationMessage.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

constexpr int kFocusedButtonSide = 32;

// Starts without text; the fixed height holds the label's place until refresh or the constructor
// fills it.
QLabel* label(const QFont& font, const QColor& color, int height, QWidget* parent) {
    auto* result = new QLabel(parent);
    result->setFont(font);
    QPalette colours = result->palette();
    colours.setColor(QPalette::WindowText, color);
    result->setPalette(colours);
    result->setFixedHeight(height);
    return result;
}

}  // namespace

MottoFocusedComposer::MottoFocusedComposer(MottoPanelController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("motto-focused-composer"));
    // The store and the controller are held by reference, so both must outlive this widget.
    MottoStore& store = controller.store();
    const bool english = PanelEnvironment::of(parent).english;
    const QColor secondary = mottoColor(MottoVisualStyle::secondary(), parent);

    title_ = label(MottoVisualStyle::composerTitle(), secondary, 18, this);

    MottoTextEditorStyle style;
    style.fontSize = 22;
    style.lineHeight = 30;
    style.weight = MottoTextRules::fontWeight();
    style.textColor = mottoColor(MottoVisualStyle::textColor(), parent);
    // Room for two lines of 30; the editor's height does not grow with the text.
    style.viewportHeight = 60;
    style.placeholder = MottoPanelTexts::kPlaceholder;
    style.placeholderWeight = QFont::Normal;
    style.placeholderColor = mottoColor(MottoVisualStyle::placeholderColor(), parent);
    editor_ = new MottoTextEditor(style, mottoEditorCallbacks(store), &controller.editorSession(), std::nullopt, this);

    // The line is kept (a space) while there is no message, so nothing moves when one shows.
    message_ = new InputValidationMessage(QStringLiteral(" "), this);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed height keeps a long message from pushing the actions down.
    message_->setFixedHeight(30);

    // As high as the 32 buttons beside it, so the row's height is the same with or without a
    // count.
    counter_ = label(MottoVisualStyle::counter(), secondary, 32, this);
    save_ = makeMottoSaveButton(store, controller.editorSession(), kFocusedButtonSide, english, this);
    // The false marks this composer as not inline, which makes the tooltip the plain cancel label.
    cancel_ = makeMottoCancelButton(store, kFocusedButtonSide, false, english, this);
    hint_ = label(MottoVisualStyle::keyboardHint(), secondary, 14, this);
    hint_->setText(MottoPanelTexts::keyboardHint(english));
    hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    actions->addWidget(counter_);
    actions->addStretch(1);
    actions->addWidget(save_);
    actions->addWidget(cancel_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 28);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addSpacing(16);
    column->addWidget(editor_, 0, Qt::AlignLeft);
    column->addSpacing(8);
    column->addWidget(message_);
    // Takes up spare height, so the actions and the hint stay at the bottom; the 24 below it is
    // the least gap when no height is spare.
    column->addStretch(1);
    column->addSpacing(24);
    column->addLayout(actions);
    column->addSpacing(12);
    column->addWidget(hint_);

    connect(&store, &MottoStore::draftChanged, this, [this](const std::optional<QString>& text) {
        // When the draft ends there is no text to show, so the editor is left as it is and only
        // the surrounding parts are refreshed.
        if (text) editor_->showBoundText(*text);
        refresh();
    });
    // These signals all lead to the same full reread, so the order in which they arrive does not
    // change the final result.
    connect(&store, &MottoStore::editingIDChanged, this, &MottoFocusedComposer::refresh);
    connect(&store, &MottoStore::compositionTextChanged, this, &MottoFocusedComposer::refresh);
    connect(&store, &MottoStore::draftNoticeChanged, this, &MottoFocusedComposer::refresh);
    connect(&store, &MottoStore::errorChanged, this, &MottoFocusedComposer::refresh);
    // Fills the title, counter and save state for a draft that was already open before the
    // connections were made.
    refresh();
}

void MottoFocusedComposer::refresh() {
    const MottoStore& store = controller_.store();
    const bool english = PanelEnvironment::of(this).english;
    // An editing id means an existing motto is being changed; without one the title is that of a
    // new motto.
    title_->setText(MottoPanelTexts::composerTitle(store.editingID().has_value(), english));
    const std::optional<QString> shown = store.draftMessage();
    message_->setMessage(shown.value_or(QStringLiteral(" ")));
    // The space that holds the line is for the layout only; the accessible name carries the real
    // message or nothing.
    message_->setAccessibleName(shown.value_or(QString()));
    // The committed draft only: an open composition is not counted yet.
    const qsizetype count = store.draft() ? mottoText::length(*store.draft()) : 0;
    // Without a draft the count is 0, so the counter is still filled in.
    counter_->setText(MottoPanelTexts::counter(count));
    counter_->setAccessibleName(MottoPanelTexts::counterAccessibility(count, english));
    // The button does not watch the store, so its state is brought up to date here on each
    // refresh.
    refreshMottoSaveButton(*save_, store);
}

}  // namespace quillon
