/*
 * Maps each failure case to its user-facing sentence; the switch has no default, so compilers can
 * warn when a new case lacks one.
 */
#include "quick-launch/model/QuickLaunchFailure.h"

namespace quillon {

QString QuickLaunchFailure::description() const {
    switch (kind_) {
    case Case::invalidData: return QStringLiteral("无法读取快捷项数据，请检查本地文件后重试。");
    case Case::invalidAddress: return QStringLiteral("请输入有效的网页地址");
    case Case::missingTarget: return QStringLiteral("找不到此目标，请重新选择。");
    case Case::wrongKind: return QStringLiteral("请选择对应类型的目标。");
    case Case::readOnly: return QStringLiteral("快捷项数据暂时无法保存，请重试。");
    }
    return {};
}

}  // namespace quillon
