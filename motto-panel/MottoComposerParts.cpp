/*
 * Connects the composers to the store's draft: typing reaches the store through the editor
 * callbacks, saving goes through the editor session, and cancelling goes directly to the store.
 * The save button does not follow the store by itself, so its owner must call
 * refreshMottoSaveButton when the draft changes. The lambdas hold the store and the session
 * without owning them, so both must outlive the editor and the buttons.
 */
#include "motto-panel/MottoComposerParts.h"

#include <QFontMetricsF>
#include <algorithm>

#include "motto-panel/MottoComposerButton.h"
#include "motto-panel/MottoPanelTexts.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/EditorSaveClickPreparation.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon {

// The braces fill the fields in their declared order, so reordering the struct would silently
// shift the numbers: 22 is fontSize, 30 lineHeight and 26 editorLineHeight.
MottoRowMetrics MottoRowMetrics::of(MottoRegion region) {
    if (region == MottoRegion::displayed) return {22, 30, 26, 12, 50, 2, 2};
    return {17, 24, 20, 10, 48, 0, 0};
}

// Tests whether a composition is present, not whether it has text, so an empty composition still
// wins over the draft.
QString mottoDraftText(const MottoStore& store) {
    if (store.compositionText()) return *store.compositionText();
    return store.draft().value_or(QString());
}

int mottoLineCount(const QString& text, double fontSize, double lineHeight) {
    if (text.isEmpty()) return 1;
    const TextLayout::Fragments fragments = TextLayout::fragments(
        text, kMottoTextWidth, ContentTypography::attributes(MottoVisualStyle::quoteWeight(), fontSize, lineHeight));
    // One laid-out line followed by an empty caret line counts as 1 + 1 = 2.
    const int lines = int(fragments.lines.size()) + (fragments.hasTrailingCaretLine ? 1 : 0);
    return std::max(lines, 1);
}

double mottoCapHeight(double fontSize) { return QFontMetricsF(fontOfPixelSize(fontSize)).capHeight(); }

// Centres ascent plus descent in the line box, then goes down by the ascent. With a line height of
// 30, ascent 20 and descent 6 this is (30 - 26) / 2 + 20 = 22.
double mottoFirstBaseline(double fontSize, double lineHeight, QFont::Weight weight) {
    const QFontMetricsF metrics(fontOfPixelSize(fontSize, weight));
    return (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
}

MottoTextEditorCallbacks mottoEditorCallbacks(MottoStore& store) {
    MottoStore* target = &store;
    MottoTextEditorCallbacks callbacks;
    callbacks.text = TextBinding{[target] { return target->draft().value_or(QString()); },
                                 [target](const QString& text) { target->updateDraft(text); }};
    callbacks.composition = [target](const std::optional<QString>& text) { target->setCompositionText(text); };
    // Only posts the notice; the draft is not touched here.
    callbacks.reject = [target] { target->setDraftNotice(MottoPanelTexts::kTooLong); };
    callbacks.submit = [target] { target->saveDraft(); };
    callbacks.cancel = [target] { target->cancelDraft(); };
    return callbacks;
}

MottoComposerButton* makeMottoSaveButton(MottoStore& store, CompositionEditorSession& session, int side,
                                         bool english, QWidget* parent) {
    auto* button = new MottoComposerButton(MottoComposerAction::save, side, parent);
    button->setObjectName(QStringLiteral("motto-save"));
    button->setAccessibleName(MottoPanelTexts::saveLabel(english));
    button->setToolTip(MottoPanelTexts::saveLabel(english));
    // Made before the refresh below, which looks it up among the button's children to switch it
    // together with the button.
    new EditorSaveClickPreparation(button, &session);
    QObject::connect(button, &QAbstractButton::clicked, button, [&session] { session.save(); });
    refreshMottoSaveButton(*button, store);
    return button;
}

MottoComposerButton* makeMottoCancelButton(MottoStore& store, int side, bool inlineComposer, bool english,
                                           QWidget* parent) {
    auto* button = new MottoComposerButton(MottoComposerAction::cancel, side, parent);
    button->setObjectName(QStringLiteral("motto-cancel"));
    button->setAccessibleName(MottoPanelTexts::cancelLabel(english));
    button->setToolTip(inlineComposer ? MottoPanelTexts::cancelToolTip(english) : MottoPanelTexts::cancelLabel(english));
    MottoStore* target = &store;
    QObject::connect(button, &QAbstractButton::clicked, button, [target] { target->cancelDraft(); });
    return button;
}

void refreshMottoSaveButton(MottoComposerButton& button, const MottoStore& store) {
    const bool enabled = store.canSaveDraft();
    button.setEnabled(enabled);
    if (auto* preparation = button.findChild<EditorSaveClickPreparation*>()) preparation->setEnabled(enabled);
    button.update();
}

}  // namespace quillon
