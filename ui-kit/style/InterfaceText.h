#pragma once
// The English of the Chinese texts that views receive as keys ("取消", "删除",
// "拖拽排序", "自定义…", ...). A key without an English entry is shown as is.
#include <QString>

namespace quillon {

QString interfaceText(const QString& chineseKey, bool english);

}  // namespace quillon
