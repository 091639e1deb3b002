/*
 * Builds the panel's variable wording from the language flag, a count, a motto's text or the
 * snapshot. The functions keep no state, so a caller has to ask again when the language or the
 * data changes.
 */
#include "motto-panel/MottoPanelTexts.h"

#include "mottos/model/MottoDisplayMode.h"

namespace quillon::MottoPanelTexts {

QString addMotto(bool english) { return english ? QStringLiteral("Add Motto") : QStringLiteral("添加座右铭"); }

QString composerTitle(bool editing, bool english) {
    if (editing) return english ? QStringLiteral("Edit Motto") : QStringLiteral("编辑座右铭");
    return addMotto(english);
}

QString saveLabel(bool english) { return english ? QStringLiteral("Save Motto") : QStringLiteral("保存座右铭"); }
QString cancelLabel(bool english) { return english ? QStringLiteral("Cancel Editing") : QStringLiteral("取消编辑"); }
QString cancelToolTip(bool english) {
    return english ? QStringLiteral("Cancel Editing (Esc)") : QStringLiteral("取消编辑（Esc）");
}
QString keyboardHint(bool english) {
    return english ? QStringLiteral("Return to save · Esc to cancel") : QStringLiteral("回车保存 · Esc 取消");
}

// The count isn't clamped: 12 gives "12/30" and 31 gives "31/30".
QString counter(qsizetype count) { return QString::number(count) + QStringLiteral("/30"); }

QString counterAccessibility(qsizetype count, bool english) {
    if (english) return QStringLiteral("%1 characters entered, at most 30").arg(count);
    return QStringLiteral("已输入 %1 个字符，最多 30 个字符").arg(count);
}

QString dragHint(bool english) {
    return english ? QStringLiteral("Release to save · Esc to cancel") : QStringLiteral("松开后保存 · Esc 取消");
}

QString unsavedError(const QString& error, bool english) {
    return (english ? QStringLiteral("Not saved: ") : QStringLiteral("未保存：")) + error;
}

QString restore(bool english) { return english ? QStringLiteral("Restore") : QStringLiteral("恢复"); }
// The motto's text is joined on, not filled into a pattern, so a "%1" typed by the user stays as
// written.
QString restoreLabel(const QString& text, bool english) {
    return (english ? QStringLiteral("Restore: ") : QStringLiteral("恢复：")) + text;
}

QString regionTitle(MottoRegion region) {
    return region == MottoRegion::displayed ? QStringLiteral("菜单栏展示") : QStringLiteral("暂不展示");
}

std::optional<QString> regionDetail(const MottoSnapshot& snapshot) {
    // One motto or none has nothing to alternate with, so there is no detail. With three mottos, a
    // mode other than horizontal and an interval of 10, the result is "每 10 秒切换".
    if (snapshot.itemsIn(MottoRegion::displayed).size() < 2) return std::nullopt;
    if (snapshot.mode == MottoDisplayMode::horizontal) return QStringLiteral("横向展示");
    return QStringLiteral("每 ") + QString::number(snapshot.interval) + QStringLiteral(" 秒切换");
}

QString regionEmptyText(MottoRegion region) {
    return region == MottoRegion::displayed ? QStringLiteral("拖入此处，在菜单栏展示")
                                            : QStringLiteral("拖入此处，暂不展示");
}

// The motto is quoted in full, without shortening, and the line break puts the undo notice on its
// own line.
QString deleteDetail(const QString& text) {
    return QStringLiteral("“") + text + QStringLiteral("”将被删除。\n删除后可在提示中撤销。");
}

std::optional<QString> toastActionTitle(const Feedback& feedback, bool showsArchiveLink) {
    // An undo comes before the archive link when both apply. Its kind is told only by comparing
    // the detail with this exact wording: if the text set in the feedback changes, an archive
    // would be labelled as a delete, so both must be changed together.
    if (feedback.offersUndo) {
        return feedback.detail == QStringLiteral("已归档") ? QStringLiteral("撤销归档") : QStringLiteral("撤销删除");
    }
    if (showsArchiveLink) return QStringLiteral("查看座右铭");
    // No title means that the toast has no action to offer.
    return std::nullopt;
}

QString moreLabel(const QString& text, bool english) {
    return (english ? QStringLiteral("More actions: ") : QStringLiteral("更多操作：")) + text;
}

// Tells the user that one gesture does two things, sorting within a section and moving between the
// sections.
QString gripToolTip(bool english) {
    return english ? QStringLiteral("Drag to reorder; move past the divider to show or hide")
                   : QStringLiteral("拖拽排序；移过分隔线可切换是否展示");
}
QString rowHint(bool english) {
    return english ? QStringLiteral("Click to edit, drag to reorder") : QStringLiteral("点击编辑，拖拽排序");
}
QString moveUp(bool english) { return english ? QStringLiteral("Move up") : QStringLiteral("上移"); }
QString moveDown(bool english) { return english ? QStringLiteral("Move down") : QStringLiteral("下移"); }

}  // namespace quillon::MottoPanelTexts
