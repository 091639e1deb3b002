#pragma once
// One point of the panel sizes is one device-independent pixel. Qt's point sizes
// are converted at the logical DPI (96 on X11), so fonts are set through here.
#include <QFont>

namespace quillon {

// Sets `font` to `pixels` device-independent pixels (fractional sizes allowed).
void setFontPixelSize(QFont& font, double pixels);
QFont fontOfPixelSize(double pixels, QFont::Weight weight = QFont::Normal);

}  // namespace quillon
