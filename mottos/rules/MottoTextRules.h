#pragma once
// The text rules the motto store, the menu-bar view and the panel share: the
// weight motto text is set in, and the one line a motto becomes in the menu bar.
#include <QFont>
#include <QString>

namespace quillon::MottoTextRules {

// The body-text weight of the panels (regular).
QFont::Weight fontWeight();

// The text split at every line break (LF, VT, FF, CR, CR LF, U+0085, U+2028,
// U+2029), empty pieces dropped, the rest joined with one space. Spaces and tabs
// inside the pieces stay; a text without line breaks comes back unchanged. Each
// user-perceived character comes as shown (TextHeadFit::shownHead): one stored with a
// million marks would cost the bar a minute to measure and draw.
QString menuBarText(const QString& text);

}  // namespace quillon::MottoTextRules
