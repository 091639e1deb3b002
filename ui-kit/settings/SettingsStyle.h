#pragma once
// The look shared by the settings window's pieces: its fonts in device-independent
// pixels, its colours in the current light or dark scheme, and the palette of the
// window itself.
#include <QColor>
#include <QFont>

class QPushButton;
class QWidget;

namespace quillon::settingsStyle {

QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QColor ink();
QColor secondary();
QColor separator();
// The rounded box behind a section's rows.
QColor groupFill();
// The detail column's background (the text background of the scheme).
QColor background();
QColor sidebarBackground();
QColor accent();
QColor orange();
QColor red();
// The background of selected rows: the accent, deepened until white words read on it.
QColor selectionFill();
// Gives `window` the scheme's window, base and text colours.
void applyPalette(QWidget& window);
// A push button in the settings action style: bordered, regular size, text colour.
QPushButton* actionButton(const QString& title);

}  // namespace quillon::settingsStyle
