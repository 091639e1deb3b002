#pragma once
// The words a tray host shows of an item (its Title, its tooltip's lines) as the strip
// shows them on its one line: a line break, a form feed or a carriage return shows as
// nothing, a tab as a blank, and every other control character, which the bar's fonts
// have no glyph for, as a mark (U+FFFD) where the strip draws a box. Nothing goes out
// as a control character a host would act on, and a NUL, which a D-Bus string cannot
// carry (the string ends there), cuts nothing off.
#include <QString>

namespace quillon::tray {

QString shownOnOneLine(const QString& words);

}  // namespace quillon::tray
