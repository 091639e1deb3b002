/*
 * Supplies the picker's wording as Chinese and English pairs, built afresh on each call and
 * without choosing a language. The menu code passes a pair's two halves to its translate function,
 * Chinese first, so the order inside the braces matters. The two failure sentences exist in
 * English only and are therefore plain strings.
 */
#include "ui-kit/music/MusicPickerTexts.h"

namespace quillon::musicPickerText {

BilingualText builtIn(ReminderMusic music) {
    switch (music) {
    case ReminderMusic::bell: return {QStringLiteral("轻铃"), QStringLiteral("Bell")};
    case ReminderMusic::clear: return {QStringLiteral("清脆"), QStringLiteral("Clear")};
    case ReminderMusic::soft: return {QStringLiteral("柔和"), QStringLiteral("Soft")};
    }
    // Reached only for a value outside the listed cases, which gets two empty strings. A new sound
    // needs its own case above, or its menu title will be blank.
    return {};
}

BilingualText addEntry() { return {QStringLiteral("添加本地音乐…"), QStringLiteral("Add Local Music…")}; }
BilingualText removeEntry() { return {QStringLiteral("移除当前音乐…"), QStringLiteral("Remove Current Music…")}; }
BilingualText menuLabel() { return {QStringLiteral("提示音乐"), QStringLiteral("Alert sound")}; }
BilingualText preview() { return {QStringLiteral("试听"), QStringLiteral("Preview")}; }
BilingualText stopPreview() { return {QStringLiteral("停止试听"), QStringLiteral("Stop preview")}; }
BilingualText errorTitle() { return {QStringLiteral("无法更新音乐"), QStringLiteral("Could Not Update Music")}; }
BilingualText errorButton() { return {QStringLiteral("好"), QStringLiteral("OK")}; }

QString importFailedEnglish() {
    return QStringLiteral("Could not add this audio file. Choose a playable MP3, M4A, WAV or AIFF file and try again.");
}

QString removalFailedEnglish() { return QStringLiteral("Could not remove this audio file. Please try again."); }

BilingualText confirmationTitle() {
    return {QStringLiteral("要移除这首提示音乐吗？"), QStringLiteral("Remove this alert sound?")};
}

BilingualText removeButton() { return {QStringLiteral("移除"), QStringLiteral("Remove")}; }
BilingualText cancelButton() { return {QStringLiteral("取消"), QStringLiteral("Cancel")}; }

// The parts are joined with + and not filled into placeholders, so a file name containing "%1"
// appears literally. With "a.mp3" and "X" the English text starts: “a.mp3” and its saved copy will
// be removed from X.
BilingualText confirmationText(const QString& filename, const QString& productName) {
    return {QStringLiteral("将从 ") + productName + QStringLiteral(" 中移除“") + filename +
                QStringLiteral("”及其保存的副本，不会删除你原来的音频文件。"),
            QStringLiteral("“") + filename + QStringLiteral("” and its saved copy will be removed from ") + productName +
                QStringLiteral(". Your original audio file will not be deleted.")};
}

// Carries no patterns; the file dialog appends those in parentheses to the filter name it
// receives.
BilingualText audioFilesFilter() { return {QStringLiteral("音频文件"), QStringLiteral("Audio files")}; }

}  // namespace quillon::musicPickerText
