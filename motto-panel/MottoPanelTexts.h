#pragma once
// The words of the motto panel. Most are Chinese only and shown as written in both
// interface languages; the few that have an English form take the English flag.
#include <QString>
#include <optional>

#include "core/store/Feedback.h"
#include "mottos/model/MottoSnapshot.h"

namespace quillon::MottoPanelTexts {

inline const QString kTitle = QStringLiteral("座右铭");
inline const QString kArchiveTitle = QStringLiteral("已归档座右铭");
inline const QString kBackLabel = QStringLiteral("返回座右铭");
inline const QString kShowArchive = QStringLiteral("查看已归档座右铭");
inline const QString kSettings = QStringLiteral("座右铭设置");
inline const QString kEmptyArchive = QStringLiteral("暂无归档座右铭");
inline const QString kPlaceholder = QStringLiteral("写下一句提醒自己的话");
inline const QString kTooLong = QStringLiteral("最多 30 个字符，请缩短内容");
// A row's grip tooltip, its text's accessibility hint and its two accessibility moves.
QString gripToolTip(bool english);
QString rowHint(bool english);
QString moveUp(bool english);
QString moveDown(bool english);
inline const QString kDeleteTitle = QStringLiteral("删除这句座右铭？");
inline const QString kDeletePrefix = QStringLiteral("motto");
inline const QString kToday = QStringLiteral("今天");
inline const QString kEarlier = QStringLiteral("更早");

// "添加座右铭" in both the empty page's button and the list's add control.
QString addMotto(bool english);
// The focused composer's title: a new motto or an edit.
QString composerTitle(bool editing, bool english);
QString saveLabel(bool english);
QString cancelLabel(bool english);
QString cancelToolTip(bool english);  // the inline composer's, naming Esc
QString keyboardHint(bool english);
// "12/30" and its spoken form.
QString counter(qsizetype count);
QString counterAccessibility(qsizetype count, bool english);
QString dragHint(bool english);
QString unsavedError(const QString& error, bool english);
QString restore(bool english);
QString restoreLabel(const QString& text, bool english);

// The section headings and the empty sections' invitations.
QString regionTitle(MottoRegion region);
// The shown section's detail: only with at least two mottos in it.
std::optional<QString> regionDetail(const MottoSnapshot& snapshot);
QString regionEmptyText(MottoRegion region);

// The deletion confirmation's explanation for a motto's text.
QString deleteDetail(const QString& text);
// The toast's action title: an undo of the archive or the delete, the link back to the
// list on the archive page, or none.
std::optional<QString> toastActionTitle(const Feedback& feedback, bool showsArchiveLink);

// The item menu's button, named after the motto's text.
QString moreLabel(const QString& text, bool english);
inline const QString kMoreToolTip = QStringLiteral("更多操作");

}  // namespace quillon::MottoPanelTexts
