#pragma once
// Every text of the interface is English or Chinese, chosen by the interface language
// when a view or message is made.
#include <QString>

namespace quillon {

inline QString pick(bool english, const char* englishText, const char* chineseText) {
    return QString::fromUtf8(english ? englishText : chineseText);
}

}  // namespace quillon
