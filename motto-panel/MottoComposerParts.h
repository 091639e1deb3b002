#pragma once
// What both motto composers share: the editor wired to the store's draft, the save and
// cancel buttons on the panel's editor session, the line count of a draft and the
// first-baseline metrics rows and composers are aligned by.
#include <QString>

#include "mottos/model/MottoRegion.h"
#include "motto-panel/MottoTextEditor.h"

namespace quillon {

class CompositionEditorSession;
class EditorSaveClickPreparation;
class MottoComposerButton;
class MottoStore;

// The region metrics of a motto's row and inline composer.
struct MottoRowMetrics {
    double fontSize;
    double lineHeight;        // of the drawn (or sizing) text
    double editorLineHeight;  // given to the inline editor
    double topPadding;
    double minimumHeight;
    double editorShift;  // the inline editor is moved up by this much
    double clickOffset;  // added to a click on the row's text

    static MottoRowMetrics of(MottoRegion region);
};

inline constexpr double kMottoRowLeading = 24;
inline constexpr double kMottoRowTrailing = 20;
inline constexpr double kMottoRowBottom = 8;
inline constexpr double kMottoGripWidth = 20;
inline constexpr double kMottoTextX = 24 + 20 + 9;  // leading padding, grip, gap
inline constexpr double kMottoTextWidth = 252;

// The draft as the composers lay it out: the composition, else the draft, else empty.
QString mottoDraftText(const MottoStore& store);
// Lines of `text` laid out 252 wide in the body attributes (at least one; an empty text one;
// a trailing line break counts its empty line).
int mottoLineCount(const QString& text, double fontSize, double lineHeight);
// Cap height of the regular system font at `fontSize`.
double mottoCapHeight(double fontSize);
// The first baseline inside a line box of `lineHeight`.
double mottoFirstBaseline(double fontSize, double lineHeight, QFont::Weight weight);

// The editor's callbacks on the store's draft.
MottoTextEditorCallbacks mottoEditorCallbacks(MottoStore& store);

// The save button: saves through the session, after a pending candidate is committed.
MottoComposerButton* makeMottoSaveButton(MottoStore& store, CompositionEditorSession& session, int side,
                                         bool english, QWidget* parent);
MottoComposerButton* makeMottoCancelButton(MottoStore& store, int side, bool inlineComposer, bool english,
                                           QWidget* parent);
// Enables the save button (and its click preparation) while the draft can be saved.
void refreshMottoSaveButton(MottoComposerButton& button, const MottoStore& store);

}  // namespace quillon
