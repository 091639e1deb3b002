#pragma once
// Names every pop-up picker of a page for a screen reader. On Linux a combo box is
// heard by its current entry; what it is for comes from the label that names it (a
// QLabel whose buddy it is, which the desktop's accessibility bridge carries as
// "labelled-by"). A picker whose accessible name is its row's title is labelled by
// that title; one whose accessible name differs from its row's title (the to-do
// page's "Display after completion"), or that sits inside its row's control (the
// alert-sound picker's menu), gets a label of its own with that name, not drawn.
class QWidget;

namespace quillon {

void labelPickers(QWidget& page);

}  // namespace quillon
