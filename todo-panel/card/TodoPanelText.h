#pragma once
// The English of the to-do list's Chinese text keys (help texts, accessibility labels and
// the few titles the list shows in the interface language). A key without an entry is
// shown as it stands in both languages.
#include <QString>

namespace quillon {

QString todoPanelText(const QString& chineseKey, bool english);

}  // namespace quillon
