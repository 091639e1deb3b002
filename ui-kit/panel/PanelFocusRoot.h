#pragma once
// Where the keyboard goes when an inline editor leaves the screen (a draft saved with
// Return, cancelled, or replaced). Left to Qt, hiding the focused editor passes the
// focus on along the tab chain, to the next control that takes Tab focus: a completion
// circle, a tick box or a glyph button, where the Space of the next typed word would act.
// Instead the panel's root takes it, which acts on no Space or Return.
#include <QWidget>

namespace quillon {

namespace PanelFocusRoot {

// Marks `root` (a panel's top view) as the widget that takes the keyboard back.
void mark(QWidget* root);

// The marked ancestor of `widget`, else its window.
QWidget* of(QWidget* widget);

// When `leaving` (or a widget inside it) has the keyboard, gives it to the panel's root.
// Does nothing while the root itself is not on screen (the whole panel is closing).
void takeBackFrom(QWidget* leaving);

}  // namespace PanelFocusRoot

}  // namespace quillon
