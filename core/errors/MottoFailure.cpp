/*
 * Maps each kind of motto failure to its shown sentence and to a plain name, with caseName()
 * reusing what().
 */
#include "core/errors/MottoFailure.h"

namespace quillon {

QString MottoFailure::description() const {
    switch (kind_) {
    case Case::empty: return QStringLiteral("请输入座右铭");
    case Case::tooLong: return QStringLiteral("最多 30 个字符，请缩短内容");
    case Case::missing: return QStringLiteral("这句座右铭已不存在，请重新打开面板");
    case Case::invalidMove: return QStringLiteral("无法移动到这个位置");
    case Case::invalidInterval: return QStringLiteral("切换间隔应为 5–120 秒，以 5 秒递增");
    }
    return {};
}

QString MottoFailure::caseName() const { return QString::fromLatin1(what()); }

// Returns string literals, so nothing is allocated in this noexcept method and the pointer stays
// valid after the exception is gone.
const char* MottoFailure::what() const noexcept {
    switch (kind_) {
    case Case::empty: return "empty";
    case Case::tooLong: return "tooLong";
    case Case::missing: return "missing";
    case Case::invalidMove: return "invalidMove";
    case Case::invalidInterval: return "invalidInterval";
    }
    return "MottoFailure";
}

}  // namespace quillon
