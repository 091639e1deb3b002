#pragma once
// Why a module panel opened or closed: the closed lists written into the event
// log's "panel.opened" and "panel.closed" records.
#include <QString>

namespace quillon::panelReason {

// Close reasons.
inline const QString toggle = QStringLiteral("toggle");
inline const QString moduleSwitch = QStringLiteral("module_switch");
inline const QString outsideClick = QStringLiteral("outside_click");
inline const QString appInactive = QStringLiteral("app_inactive");
inline const QString screenChanged = QStringLiteral("screen_changed");
inline const QString spaceChanged = QStringLiteral("space_changed");
inline const QString openSettings = QStringLiteral("open_settings");
inline const QString dismissed = QStringLiteral("dismissed");

// Open reasons.
inline const QString click = QStringLiteral("click");
inline const QString hover = QStringLiteral("hover");
inline const QString reminder = QStringLiteral("reminder");

}  // namespace quillon::panelReason
