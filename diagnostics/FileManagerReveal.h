#pragma once
// Shows a saved file in the desktop's file manager with the file selected
// (org.freedesktop.FileManager1.ShowItems on the session bus); where no file
// manager answers, opens the file's folder instead. Returns at once.
#include <QString>

namespace quillon {

void revealInFileManager(const QString& path);

}  // namespace quillon
