#pragma once
// The reminder editor's texts. The editor speaks Chinese in both interface
// languages; only its scale labels, the custom-date row, the remove and cancel
// buttons and the time label have English forms.
#include <QString>

namespace quillon::TodoReminderEditorText {

// `key` in the interface language; a key without an English form is shown as is.
QString localized(const QString& key, bool english);

inline const QString kChangedElsewhere = QStringLiteral("待办或提醒已更改，请关闭后重试");
inline const QString kMissingTodo = QStringLiteral("这条待办已不存在");
inline const QString kLaterTimeNeeded = QStringLiteral("请选择晚于当前的时间");

}  // namespace quillon::TodoReminderEditorText
