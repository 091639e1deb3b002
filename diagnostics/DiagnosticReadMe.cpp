/*
 * Composes the read-me from fixed bilingual lines and three values: the capture time, the
 * crash-report count and the issue codes.
 */
#include "diagnostics/DiagnosticReadMe.h"

#include <QStringList>

namespace quillon {

QByteArray diagnosticReadMe(const QString& capturedAt, int crashReportCount, const std::vector<QString>& issues) {
    // The codes appear as they were collected, so {"a", "b"} reads "a, b"; an empty list is stated
    // as complete, so the line is never blank.
    const QString notes = issues.empty() ? QStringLiteral("完整 / Complete")
                                         : QStringList(issues.begin(), issues.end()).join(QStringLiteral(", "));
    // An empty QString makes a blank line between sections. The 7 days, 10 MB and 3 reports are
    // plain words here, not computed, so a change to those limits in the code has to be repeated
    // in this text.
    const QStringList lines = {
        QStringLiteral("皮瑞菜单 诊断信息 / Diagnostic information"),
        QString(),
        QStringLiteral("导出时间 / Captured: ") + capturedAt,
        QStringLiteral("内容：最近最多 7 天、总计最多 10 MB 的本地事件日志；应用与系统环境；设置白名单；各模块状态摘要；存储文件元数据。"),
        QStringLiteral("不包含任务标题、子任务内容、座右铭正文、草稿、原始数据库、完整专注历史、音频文件及其文件名或路径。"),
        QStringLiteral("日志可能包含内部随机编号、计时状态和操作时间。此包不会自动上传。"),
        QStringLiteral("Local events, environment, allowlisted settings, state summaries and storage metadata only. No "
                       "automatic upload."),
        QString(),
        QStringLiteral("系统崩溃报告 / System crash reports: ") + QString::number(crashReportCount),
        QStringLiteral("默认附带最近 7 天内与本应用匹配的报告（如有），最多 3 "
                       "份。系统报告是原始报告，可能包含用户名、文件路径及其他系统信息，请检查后再分享。"),
        QStringLiteral("Raw system reports may contain usernames, paths and other system details. Review before sharing."),
        QString(),
        QStringLiteral("收集备注 / Collection notes: ") + notes,
        QStringLiteral("部分信息缺失不代表状态为零；unknown 表示无法确定。"),
        QStringLiteral("缺少日志可能是首次运行或日志不可写。没有系统崩溃报告并不代表应用从未异常退出。"),
        QString(),
        QStringLiteral("反馈时请一并提供：发生了什么、预期是什么、问题发生的大致时间（含时区）和复现步骤。"),
        QStringLiteral("Please include expected/actual behavior, approximate incident time with timezone, and steps to "
                       "reproduce."),
    };
    // The text is UTF-8, without a line feed after the last line.
    return lines.join(QLatin1Char('\n')).toUtf8();
}

}  // namespace quillon
