/*
 * Maps an update status to the words shown for it and decides whether the main button can be
 * pressed. The functions hold no state: the status kind picks the branch, the failure stage
 * refines only failures and waits for a retry, and the `english` flag picks the wording at each
 * call. Dates are the exception, since their pattern and month names come from a locale and not
 * from the flag.
 */
#include "updates/controller/UpdateTexts.h"

#include <QLocale>

#include "platform/foundation/Bilingual.h"
#include "updates/controller/LocaleDatePattern.h"

namespace quillon::updateTexts {

// While a download, its preparation or an installation runs, the title names the progress instead
// of an action, and `isPrimaryActionEnabled` keeps the button off. A running check is off as well
// but keeps the idle title, so the button does not change its text when a check starts.
QString primaryActionTitle(const UpdateStatus& status, UpdateFailureStage stage, bool english) {
    switch (status.kind) {
        case UpdateStatus::unavailable:
        case UpdateStatus::idle:
        case UpdateStatus::checking:
        case UpdateStatus::noUpdate: return pick(english, "Check for Updates…", "检查更新…");
        case UpdateStatus::available: return pick(english, "Continue Update…", "继续更新…");
        case UpdateStatus::downloading: return pick(english, "Downloading…", "正在下载…");
        case UpdateStatus::downloaded: return pick(english, "Preparing…", "正在准备…");
        case UpdateStatus::readyToInstall: return pick(english, "Restart & Install", "重启并安装");
        case UpdateStatus::installing: return pick(english, "Installing…", "正在更新…");
        case UpdateStatus::failed:
            switch (stage) {
                case UpdateFailureStage::check: return pick(english, "Retry Check", "重试检查");
                case UpdateFailureStage::download: return pick(english, "Retry Download", "重试下载");
                // The package failed its check, so the way on is to fetch it again; the Chinese
                // text says "download anew" where a failed download says "retry".
                case UpdateFailureStage::verification: return pick(english, "Retry Download", "重新下载");
                case UpdateFailureStage::installation: return pick(english, "Retry Install", "重试安装");
            }
            // Reached only for a stage outside the enumeration. Without it control would run on
            // into the waiting cases and offer a check instead of the empty text.
            break;
        case UpdateStatus::retryWaiting:
        case UpdateStatus::offlineWaiting: return pick(english, "Check Now", "立即检查");
    }
    return {};
}

namespace {

QString failedTitle(UpdateFailureStage stage, bool english) {
    switch (stage) {
        case UpdateFailureStage::check: return pick(english, "Couldn't check for updates", "检查更新失败");
        case UpdateFailureStage::download: return pick(english, "Update download failed", "更新下载失败");
        case UpdateFailureStage::verification: return pick(english, "Update couldn't be verified", "下载包校验未通过");
        case UpdateFailureStage::installation: return pick(english, "Update installation failed", "更新安装失败");
    }
    return {};
}

// Used while a retry is pending, so the wording is milder than in `failedTitle`: a check is not
// possible "yet", a download is "interrupted". Verification reads the same in both, and
// installation shares the download text.
QString retryTitle(UpdateFailureStage stage, bool english) {
    switch (stage) {
        case UpdateFailureStage::check: return pick(english, "Couldn't check for updates yet", "暂时无法检查更新");
        case UpdateFailureStage::download:
        case UpdateFailureStage::installation: return pick(english, "Download interrupted", "下载暂时中断");
        case UpdateFailureStage::verification: return pick(english, "Update couldn't be verified", "下载包校验未通过");
    }
    return {};
}

}  // namespace

QString title(const UpdateStatus& status, UpdateFailureStage stage, bool english) {
    switch (status.kind) {
        case UpdateStatus::available:
            // The version is inserted as it stands: 2.1 gives "Version 2.1 is available". It is
            // read from the status itself, which carries one only for this kind.
            return english ? QStringLiteral("Version ") + status.version + QStringLiteral(" is available")
                           : QString::fromUtf8("发现新版本 ") + status.version;
        case UpdateStatus::unavailable: return pick(english, "Updates aren't configured", "更新服务尚未配置");
        case UpdateStatus::idle: return pick(english, "Updates haven't been checked", "尚未检查更新");
        case UpdateStatus::checking: return pick(english, "Checking for updates…", "正在检查更新…");
        case UpdateStatus::downloading: return pick(english, "Downloading update…", "正在下载更新…");
        case UpdateStatus::downloaded: return pick(english, "Verifying and preparing update…", "正在校验并准备更新…");
        case UpdateStatus::readyToInstall: return pick(english, "Update is ready", "更新已准备就绪");
        case UpdateStatus::installing: return pick(english, "Installing update…", "正在安装更新…");
        case UpdateStatus::noUpdate: return pick(english, "No updates available", "没有可用更新");
        case UpdateStatus::failed: return failedTitle(stage, english);
        case UpdateStatus::retryWaiting: return retryTitle(stage, english);
        case UpdateStatus::offlineWaiting: return pick(english, "Network unavailable", "网络暂时不可用");
    }
    return {};
}

// Works on the locale's format pattern and not on the finished text, so Qt still supplies the
// month name in the locale's language.
QString abbreviatedDate(const QDate& date, const QLocale& locale) {
    // The locale's long date without its weekday and with the month's short name
    // ("17 Dec 2026", "Dec 17, 2026", "2026年12月17日").
    return locale.toString(date, localeDatePattern::abbreviatedDate(locale.dateFormat(QLocale::LongFormat)));
}

QString shortTime(const QTime& time, const QLocale& locale) {
    return locale.toString(time, localeDatePattern::shortTime(locale.timeFormat(QLocale::ShortFormat)));
}

// The order is fixed as date, one space, time, whatever the locale's own combined format would be.
// No time zone conversion happens here: both halves come from `when` as given.
QString abbreviatedDateTime(const QDateTime& when, const QLocale& locale) {
    return abbreviatedDate(when.date(), locale) + u' ' + shortTime(when.time(), locale);
}

// The absence of a recorded check is what selects the hint; the setting for automatic updates is
// not consulted.
QString lastCheckLine(const std::optional<Date>& lastCheckedAt, bool english) {
    if (!lastCheckedAt) {
        return pick(english, "Enable automatic updates to download new versions in the background.",
                    "开启自动更新后，新版本会在后台下载。");
    }
    // `QLocale()` is the application's default locale, while `english` picks only the label, so an
    // English label can stand before a date in Chinese form.
    return pick(english, "Last checked: ", "上次检查：") + abbreviatedDateTime(lastCheckedAt->toDateTime(), QLocale());
}

QString detail(const UpdateStatus& status, const std::optional<Date>& lastCheckedAt,
               const std::optional<QString>& availableVersion, bool english) {
    switch (status.kind) {
        case UpdateStatus::available:
            return pick(english, "Open the update window to continue this update.", "此更新需要确认，请打开更新窗口继续。");
        case UpdateStatus::unavailable:
            return pick(english, "Use an app build with updates configured.", "请使用已配置更新服务的应用版本。");
        // These kinds have no advice of their own to give, so they share the line on the last
        // check; for `noUpdate` it tells how fresh the answer in the title is.
        case UpdateStatus::idle:
        case UpdateStatus::checking:
        case UpdateStatus::installing:
        case UpdateStatus::noUpdate: return lastCheckLine(lastCheckedAt, english);
        case UpdateStatus::downloading:
        case UpdateStatus::downloaded:
            return pick(english, "Preparing the update in the background. You can keep working.",
                        "正在后台准备更新，你可以继续使用。");
        case UpdateStatus::readyToInstall: {
            // Taken from the argument, because `status.version` is filled only for `available`. A
            // missing version counts as empty text, where value() would throw.
            const QString version = availableVersion.value_or(QString());
            return english ? QStringLiteral("V") + version + QStringLiteral(" is downloaded. Click to install and restart.")
                           : QStringLiteral("V") + version + QString::fromUtf8(" 已下载完成，点击后安装并重新启动应用。");
        }
        case UpdateStatus::failed:
            return pick(english, "Try again. If the issue continues, export diagnostics in General.",
                        "请重试；若仍失败，可在通用页面导出诊断信息。");
        case UpdateStatus::retryWaiting:
            return pick(english, "Retrying automatically in the background. No action needed.", "将在后台自动重试，无需操作。");
        case UpdateStatus::offlineWaiting:
            return pick(english, "Resumes automatically when the network returns. You can keep using this version.",
                        "网络恢复后自动继续，你可以继续使用当前版本。");
    }
    return {};
}

bool isPrimaryActionEnabled(const UpdateStatus& status, bool canCheckForUpdates, bool holdsInstallHandler) {
    switch (status.kind) {
        case UpdateStatus::checking:
        case UpdateStatus::downloading:
        case UpdateStatus::downloaded:
        case UpdateStatus::installing: return false;
        // The button installs in this state, so whether a check is possible does not matter.
        case UpdateStatus::readyToInstall: return holdsInstallHandler;
        // Covers the failed and waiting kinds as well as the idle ones. A newly added kind lands
        // here too, without a compiler warning, so decide on purpose whether it belongs above.
        default: return canCheckForUpdates;
    }
}

}  // namespace quillon::updateTexts
