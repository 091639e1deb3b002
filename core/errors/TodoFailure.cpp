/*
 * Gives each kind of to-do failure a sentence for the user and a name for logs. The three switches
 * are independent, so a new case needs an entry in each.
 */
#include "core/errors/TodoFailure.h"

namespace quillon {

QString TodoFailure::description() const {
    switch (kind_) {
    case Case::emptyTitle: return QStringLiteral("请输入待办内容");
    case Case::titleTooLong: return QStringLiteral("标题最多 30 个字符");
    case Case::missingItem: return QStringLiteral("这条待办已不存在");
    case Case::invalidDuration: return QStringLiteral("请输入 1–1440 分钟的整数");
    case Case::invalidMove: return QStringLiteral("无法移动到该位置");
    case Case::invalidReminderDate: return QStringLiteral("请选择晚于当前的时间");
    }
    return {};
}

// These names repeat those in what() and must stay equal to them. The two differ only for a value
// outside the enum: this returns an empty string, what() returns the class name.
QString TodoFailure::caseName() const {
    switch (kind_) {
    case Case::emptyTitle: return QStringLiteral("emptyTitle");
    case Case::titleTooLong: return QStringLiteral("titleTooLong");
    case Case::missingItem: return QStringLiteral("missingItem");
    case Case::invalidDuration: return QStringLiteral("invalidDuration");
    case Case::invalidMove: return QStringLiteral("invalidMove");
    case Case::invalidReminderDate: return QStringLiteral("invalidReminderDate");
    }
    return {};
}

// Literals keep this free of allocation, as noexcept requires.
const char* TodoFailure::what() const noexcept {
    switch (kind_) {
    case Case::emptyTitle: return "emptyTitle";
    case Case::titleTooLong: return "titleTooLong";
    case Case::missingItem: return "missingItem";
    case Case::invalidDuration: return "invalidDuration";
    case Case::invalidMove: return "invalidMove";
    case Case::invalidReminderDate: return "invalidReminderDate";
    }
    return "TodoFailure";
}

}  // namespace quillon
