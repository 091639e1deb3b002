#pragma once
// The help text both to-do title editors give assistive tools.
#include <QString>

namespace quillon::TodoEditorAccessibility {

// "回车保存，Esc 取消。最多 30 个字符。"
QString help();

}  // namespace quillon::TodoEditorAccessibility
