#pragma once
// The diagnostics flow's alerts and save dialog in the app's appearance: they sit over
// the settings window, so they take its palette (light or dark, as the settings window
// is drawn) and keep following it while they are open. Qt gives a dialog of its own
// the desktop's palette otherwise, light in the app's Dark. Main thread only.
class QWidget;

namespace quillon {

void followAppAppearance(QWidget& dialog);

}  // namespace quillon
