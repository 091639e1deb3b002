/*
 * Arranges by hand, without a Qt layout, one list row in which a motto's draft is edited. The
 * draft text, its message and the state of the save button are read from the store: four of its
 * change signals lead to refresh(), which recomputes the editor's height and adds, updates or
 * drops the message widget. It then has layOut() place the children and tells the surrounding
 * layout that sizeHint() has changed. layOut() and sizeHint() compute the row height by the same
 * formula and have to be changed together.
 */
#include "motto-panel/MottoInlineComposer.h"

#include <QChar>
#include <algorithm>
#include <cmath>

#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoComposerButton.h"
#include "motto-panel/MottoPanelController.h"
#include "motto-panel/MottoPanelTexts.h"
#include "motto-panel/MottoTextEditor.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/controls/InputValidationMessage.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/viewport/PanelEditorVisibility.h"

namespace quillon {

namespace {

constexpr int kButtonSide = 30;
constexpr double kButtonGap = 11;
// Distance from the end of the text column to the right edge of the cancel button. The two buttons
// and their gap take 30 + 11 + 30 = 71 of it, which leaves 8 between the text and the save button.
constexpr double kActionsWidth = 79;
constexpr double kMessageLeading = 53;
constexpr double kMessageTrailing = 24;
constexpr double kMessageBottom = 6;

}  // namespace

MottoInlineComposer::MottoInlineComposer(MottoPanelController& controller, MottoRegion region, bool editing,
                                         QWidget* parent)
    : QWidget(parent), controller_(controller), region_(region), editing_(editing),
      metrics_(MottoRowMetrics::of(region)) {
    setObjectName(editing ? QStringLiteral("motto-inline-editor") : QStringLiteral("draft"));
    MottoStore& store = controller.store();
    const bool english = PanelEnvironment::of(parent).english;
    visibility_ = new PanelEditorVisibility(this);

    grip_ = new PanelSortGrip(kMottoGripWidth, this);
    grip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new motto keeps the grip's place without showing it.
    grip_->setVisible(editing);

    const bool shown = region == MottoRegion::displayed;
    MottoTextEditorStyle style;
    style.fontSize = metrics_.fontSize;
    style.lineHeight = metrics_.editorLineHeight;
    style.weight = MottoVisualStyle::quoteWeight();
    style.textColor = mottoColor(shown ? MottoVisualStyle::textColor() : MottoVisualStyle::hiddenText(), parent);
    style.placeholder = MottoPanelTexts::kPlaceholder;
    style.placeholderWeight = MottoVisualStyle::quoteWeight();
    style.placeholderColor = mottoColor(MottoVisualStyle::placeholderColor(), parent);
    // Worked out before the editor is made, because the style hands the editor its starting
    // height. refresh() repeats the same calculation for later drafts.
    editorHeight_ = metrics_.lineHeight * mottoLineCount(mottoDraftText(store), metrics_.fontSize, metrics_.lineHeight);
    style.viewportHeight = editorHeight_;
    editor_ = new MottoTextEditor(style, mottoEditorCallbacks(store), &controller.editorSession(),
                                  controller.draftClickLocation(), this);

    save_ = makeMottoSaveButton(store, controller.editorSession(), kButtonSide, english, this);
    cancel_ = makeMottoCancelButton(store, kButtonSide, true, english, this);

    connect(&store, &MottoStore::draftChanged, this, [this](const std::optional<QString>& text) {
        // When the draft ends there is no text to show: the editor keeps what it has, and only the
        // rest of the row is refreshed.
        if (text) editor_->showBoundText(*text);
        refresh();
    });
    connect(&store, &MottoStore::compositionTextChanged, this, &MottoInlineComposer::refresh);
    connect(&store, &MottoStore::draftNoticeChanged, this, &MottoInlineComposer::refresh);
    connect(&store, &MottoStore::errorChanged, this, &MottoInlineComposer::refresh);
    refresh();
}

void MottoInlineComposer::refresh() {
    const MottoStore& store = controller_.store();
    const QString text = mottoDraftText(store);
    editorHeight_ = metrics_.lineHeight * mottoLineCount(text, metrics_.fontSize, metrics_.lineHeight);
    editor_->setViewportHeight(editorHeight_);
    refreshMottoSaveButton(*save_, store);

    const std::optional<QString> shownMessage = store.draftMessage();
    // A non-null message_ is what makes sizeHint() and layOut() reserve room under the row. That
    // is why the widget is deleted and the pointer cleared here, before layOut() runs, instead of
    // being hidden.
    if (shownMessage && !message_) {
        message_ = new InputValidationMessage(*shownMessage, this);
        message_->setWordWrap(true);
        // A child made after its parent is on screen stays hidden until it is shown.
        message_->show();
    } else if (!shownMessage && message_) {
        delete message_;
        message_ = nullptr;
    } else if (message_) {
        message_->setMessage(*shownMessage);
    }
    // The null character keeps the two parts apart: without it, the text "ab" with no message and
    // the text "a" with the message "b" would give the same revision.
    visibility_->setRevision(text + QChar(u'\0') + shownMessage.value_or(QString()));
    layOut();
    updateGeometry();
}

QSize MottoInlineComposer::sizeHint() const {
    // A short draft still gets the minimum row height. A message adds its own height, wrapped to
    // 404 - 53 - 24 = 327, plus 6 below, so one 16 tall makes the row 22 taller.
    const double row = std::max(metrics_.minimumHeight, metrics_.topPadding + editorHeight_ + kMottoRowBottom);
    double height = row;
    if (message_) {
        const int width = int(404 - kMessageLeading - kMessageTrailing);
        height += message_->heightForWidth(width) + kMessageBottom;
    }
    return QSize(404, int(std::ceil(height)));
}

void MottoInlineComposer::layOut() {
    const double top = metrics_.topPadding;
    const double capHeight = mottoCapHeight(metrics_.fontSize);
    const double baseline =
        top + mottoFirstBaseline(metrics_.fontSize, metrics_.lineHeight, MottoVisualStyle::quoteWeight());
    // Grip and buttons are centred on the capitals of the first line.
    const double centre = baseline - capHeight * 0.5;
    grip_->setGeometry(int(kMottoRowLeading), int(std::round(centre - PanelSortGrip::frameHeight / 2.0)),
                       int(kMottoGripWidth), PanelSortGrip::frameHeight);
    editor_->move(int(kMottoTextX), int(top - metrics_.editorShift));
    const double actionsRight = kMottoTextX + kMottoTextWidth + kActionsWidth;
    const int buttonTop = int(std::round(centre - kButtonSide / 2.0));
    cancel_->move(int(actionsRight - kButtonSide), buttonTop);
    save_->move(int(actionsRight - kButtonSide - kButtonGap - kButtonSide), buttonTop);
    // The message starts where the row proper ends, and is measured at the same width of 327 that
    // sizeHint() uses.
    const double row = std::max(metrics_.minimumHeight, top + editorHeight_ + kMottoRowBottom);
    if (message_) {
        const int width = int(404 - kMessageLeading - kMessageTrailing);
        message_->setGeometry(int(kMessageLeading), int(row), width, message_->heightForWidth(width));
    }
    resize(sizeHint());
    // Takes its size from rect(), so it has to follow resize(). Lowering it keeps it behind the
    // editor and the buttons.
    visibility_->setGeometry(rect());
    visibility_->lower();
}

}  // namespace quillon
