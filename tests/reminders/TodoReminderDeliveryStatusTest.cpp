/*
 * Checks which text the user sees about notification settings, and whether reminders stay
 * scheduled under them. A status is built directly or converted from raw settings by from; warning
 * and advice then pick a text, while permitsDelivery and schedulesReminders answer separate
 * questions. Being away and being refused look the same to the user but differ for scheduling.
 */
#include <gtest/gtest.h>

#include "reminders/delivery/TodoReminderDeliveryStatus.h"

namespace quillon {
namespace {

// The texts in order of precedence: a missing permission hides any remark about alerts, and alerts
// that do not appear on the desktop hide the advice about their style.
const QString kNotAsked = QStringLiteral("尚未允许系统通知，到点后仍会显示菜单栏提醒，并按声音设置响铃。");
const QString kDeniedMessage = QStringLiteral("系统通知已关闭，到点后仍会显示菜单栏提醒，并按声音设置响铃。");
const QString kDesktop = QStringLiteral("桌面提醒未开启，通知可能只保留在通知中心。");
const QString kPersistent = QStringLiteral("为避免错过，建议在系统通知设置中选择「持续」提醒。");

using A = AuthorizationStatus;
using S = NotificationSetting;
using Style = AlertStyle;

// In a status the second value stands for alerts and the third for sounds. Warning and advice
// differ in one row only: authorized with banners works, so there is no warning, but persistent
// alerts are advised.
struct Row {
    TodoReminderDeliveryStatus status;
    std::optional<QString> warning;
    std::optional<QString> advice;
};

TEST(TodoReminderDeliveryStatusTest, WarningAndAdviceFollowPermissionAlertsAndStyle) {
    const std::vector<Row> rows{
        {{A::notDetermined, S::enabled, S::enabled, Style::alert}, kNotAsked, kNotAsked},
        {{A::denied, S::enabled, S::enabled, Style::banner}, kDeniedMessage, kDeniedMessage},
        {{A::provisional, S::enabled, S::enabled, Style::alert}, kDesktop, kDesktop},
        {{A::authorized, S::enabled, S::enabled, Style::banner}, std::nullopt, kPersistent},
        {{A::authorized, S::enabled, S::enabled, Style::alert}, std::nullopt, std::nullopt},
        {{A::ephemeral, S::enabled, S::disabled, Style::alert}, std::nullopt, std::nullopt},  // sounds alone: no text
        {{A::authorized, S::disabled, S::enabled, Style::alert}, kDesktop, kDesktop},
        {{A::authorized, S::notSupported, S::enabled, Style::banner}, kDesktop, kDesktop},
        {{A::authorized, S::enabled, S::enabled, Style::none}, kDesktop, kDesktop},
    };
    for (const Row& row : rows) {
        // Packs permission, alerts and style into one number, a decimal place for each, so that a
        // failure names its row.
        SCOPED_TRACE(static_cast<int>(row.status.authorization) * 100 + static_cast<int>(row.status.alerts) * 10 +
                     static_cast<int>(row.status.style));
        EXPECT_EQ(row.status.warning(), row.warning);
        EXPECT_EQ(row.status.advice(), row.advice);
    }
}

// Ephemeral permission does not permit delivery, although the table above gives it no warning.
TEST(TodoReminderDeliveryStatusTest, OnlyAuthorizedAndProvisionalPermitDelivery) {
    for (A status : {A::notDetermined, A::denied, A::authorized, A::provisional, A::ephemeral}) {
        const bool permitted = TodoReminderDeliveryStatus{status, S::enabled, S::enabled, Style::alert}.permitsDelivery();
        EXPECT_EQ(permitted, status == A::authorized || status == A::provisional) << static_cast<int>(status);
    }
}

TEST(TodoReminderDeliveryStatusTest, RemindersStayScheduledWhileAllowedOrWhileTheServiceIsOnlyAway) {
    struct Case {
        NotificationSettings settings;
        bool schedules;
        std::optional<QString> warning;
    };
    // The second and third rows have the same settings except for the service being available. The
    // expectation after the loop relies on their places, 1 and 2, so a new row belongs at the end.
    const std::vector<Case> cases{
        {{A::authorized, S::enabled, S::enabled, Style::alert}, true, std::nullopt},
        // No service on the bus: nothing can be shown now, but nobody refused anything.
        {{A::denied, S::disabled, S::disabled, Style::none, false}, true, kDeniedMessage},
        // The user's refusal.
        {{A::denied, S::disabled, S::disabled, Style::none, true}, false, kDeniedMessage},
        {{A::notDetermined, S::notSupported, S::notSupported, Style::none}, false, kNotAsked},
    };
    for (const Case& c : cases) {
        const TodoReminderDeliveryStatus status = TodoReminderDeliveryStatus::from(c.settings);
        SCOPED_TRACE(static_cast<int>(c.settings.authorizationStatus) * 10 + int(c.settings.serviceAvailable));
        // The flag is the inverse of the setting, so an available service must never be marked as
        // away.
        EXPECT_EQ(status.serviceAway, !c.settings.serviceAvailable);
        EXPECT_EQ(status.schedulesReminders(), c.schedules);
        EXPECT_EQ(status.warning(), c.warning);
    }
    // The service's coming back is a change the app hears of.
    EXPECT_NE(TodoReminderDeliveryStatus::from(cases[1].settings), TodoReminderDeliveryStatus::from(cases[2].settings));
}

}  // namespace
}  // namespace quillon
