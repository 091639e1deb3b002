#pragma once
// The English of the to-do panel's texts that are shown as Chinese keys (the
// panel's other texts are Chinese in both languages). Keys the panel shares with
// the other panels come from the interface kit's table.
#include <QString>

namespace quillon {

QString todoPanelText(const QString& chineseKey, bool english);

}  // namespace quillon
