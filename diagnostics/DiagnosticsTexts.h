#pragma once
// The words of the diagnostics flow in both interface languages: the
// confirmation, the save dialog, and the success and failure alerts.
#include <QString>

namespace quillon {

struct DiagnosticsTexts {
    bool english = false;

    QString pick(const char* englishText, const char* chineseText) const {
        return QString::fromUtf8(english ? englishText : chineseText);
    }

    // The alerts' window title: the app's display name, as every other window of it has.
    QString windowTitle() const { return pick("PirelMenu", "皮瑞菜单"); }
    QString confirmationTitle() const { return pick("Export Diagnostics", "导出诊断信息"); }
    QString confirmationText() const {
        return pick("Includes logs and crash reports. Saved locally only.", "包含日志与崩溃报告，仅保存到本机。");
    }
    QString exportButton() const { return pick("Export…", "导出…"); }
    QString cancelButton() const { return pick("Cancel", "取消"); }

    QString saveTitle() const { return pick("Export Diagnostics", "导出诊断信息"); }
    QString savePrompt() const { return pick("Export", "导出"); }
    QString zipFilter() const { return pick("Zip archives (*.zip)", "Zip 压缩包 (*.zip)"); }

    QString successTitle() const { return pick("Diagnostics Saved", "诊断信息已保存"); }
    QString skippedText() const {
        return pick("Unavailable reports were skipped. See the notes in the archive.",
                    "已跳过不可用的信息，详情见诊断包内说明。");
    }
    QString doneButton() const { return pick("Done", "完成"); }
    QString showInFileManagerButton() const { return pick("Show in File Manager", "在文件管理器中显示"); }

    QString failureTitle() const { return pick("Couldn’t Export Diagnostics", "无法导出诊断信息"); }
    QString failureText() const {
        return pick("Check the save location and available space, then try again.", "请检查保存位置和可用空间后重试。");
    }
    QString retryButton() const { return pick("Retry…", "重试…"); }
};

}  // namespace quillon
