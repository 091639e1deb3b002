#pragma once
// Every text the update controller and its views show, in English or Chinese,
// chosen from the status and the failure stage; and the rule that enables the
// primary action's button.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

#include "platform/foundation/Date.h"
#include "updates/controller/UpdateStatus.h"

namespace quillon::updateTexts {

QString primaryActionTitle(const UpdateStatus& status, UpdateFailureStage stage, bool english);
// The About page's status title and detail.
QString title(const UpdateStatus& status, UpdateFailureStage stage, bool english);
QString detail(const UpdateStatus& status, const std::optional<Date>& lastCheckedAt,
               const std::optional<QString>& availableVersion, bool english);
// "Last checked: …" with the date abbreviated in the user's locale, or the hint to turn
// automatic updates on.
QString lastCheckLine(const std::optional<Date>& lastCheckedAt, bool english);
// A date with the month's short name and no weekday, then the short time, in `locale`:
// "17 Dec 2026 10:30", "2026年12月17日 10:30".
QString abbreviatedDateTime(const QDateTime& when, const QLocale& locale);
// The date alone: the month's short name, no weekday ("17 Dec 2026").
QString abbreviatedDate(const QDate& date, const QLocale& locale);
// The time to the minute ("10:30", "10:30 AM", "上午10:30").
QString shortTime(const QTime& time, const QLocale& locale);

// Never while checking, downloading, preparing or installing; while ready only with an
// install action held; otherwise when a check is possible.
bool isPrimaryActionEnabled(const UpdateStatus& status, bool canCheckForUpdates, bool holdsInstallHandler);

}  // namespace quillon::updateTexts
