/*
 * Builds the shown sentence from the kind: open and query append their message, unsupportedVersion
 * inserts its number, and corruptData uses neither.
 */
#include "core/errors/StorageFailure.h"

namespace quillon {

QString StorageFailure::description() const {
    switch (kind_) {
    case Case::open: return QStringLiteral("无法打开本地数据：") + message_;
    case Case::query: return QStringLiteral("无法保存本地数据：") + message_;
    case Case::unsupportedVersion: return QStringLiteral("数据版本 %1 高于当前应用支持的版本").arg(version_);
    case Case::corruptData: return QStringLiteral("本地数据无法读取；原文件未被更改");
    }
    return {};
}

}  // namespace quillon
