#pragma once
// The English of the Chinese texts that views receive as keys ("取消", "删除",
// "拖拽排序", "自定义…", ...). A key without an English entry is shown as is. Also
// the escaping of texts that go into menus and buttons.
#include <QString>

namespace quillon {

QString interfaceText(const QString& chineseKey, bool english);

// The app's one-line tagline, the same on the welcome window and the About page.
QString productTagline(bool english);

// A text as a menu entry or button title shows it: every "&" doubled, so that it is
// drawn (and spoken) as itself instead of marking the next letter as a mnemonic.
QString menuText(const QString& text);

}  // namespace quillon
