#pragma once
// The bilingual texts of the settings window: each is chosen by the interface
// language when it is built. The product's display name goes into several of them.
#include <QString>

#include "platform/foundation/Bilingual.h"

namespace quillon::settingsText {

using quillon::pick;

// "PirelMenu" / "皮瑞菜单".
inline QString productName(bool english) { return pick(english, "PirelMenu", "皮瑞菜单"); }

// "<n> min" / "<n> 分钟".
inline QString minutes(qint64 value, bool english) {
    return QString::number(value) + (english ? QStringLiteral(" min") : QStringLiteral(" 分钟"));
}

}  // namespace quillon::settingsText
