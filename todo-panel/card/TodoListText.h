#pragma once
// The English of the to-do list's Chinese text keys (help texts, accessibility labels and
// the few titles the list shows in the interface language). A key without an entry here
// falls back to the interface kit's table, then stands as it is.
#include <QString>

namespace quillon {

QString todoListText(const QString& chineseKey, bool english);

}  // namespace quillon
