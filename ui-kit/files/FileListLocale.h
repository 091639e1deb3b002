#pragma once
// Qt's own file dialog words part of its file list itself, whatever the interface language:
// a folder's type is "Folder" (a word Qt's catalogues lack), and sizes and modification
// dates are written in the system's locale. `follow` lays a proxy over a dialog's list that
// writes these in the app's locale (QLocale(), which the language switch sets) and, for a
// folder, in the interface language; every other cell passes through as Qt gives it.
class QFileDialog;
class QLocale;
class QString;

namespace quillon::FileListLocale {

// Must be called before the dialog is shown.
void follow(QFileDialog& dialog);

// The type a folder is listed with in `locale`'s language.
QString folderType(const QLocale& locale);

}  // namespace quillon::FileListLocale
