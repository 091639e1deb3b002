#pragma once
// A sheet belongs to the control that opened it. When that control goes (its settings page
// rebuilt for a new language, the window given a new page by Ctrl+,), the sheet closes with
// it, on screen at once, and answers nobody: its control and whatever it would have written
// for are gone. Without this a sheet outlives its page, still taking input, and its Save
// writes nothing.
class QDialog;
class QObject;

namespace quillon::SheetLifetime {

// Closes `sheet` (as a cancel, with its `finished` answers cut first) when `owner` is destroyed.
void closeWith(QDialog* sheet, QObject* owner);

}  // namespace quillon::SheetLifetime
