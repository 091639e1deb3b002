#pragma once
// The position a status-notifier tray sends with Activate(x, y) and ContextMenu(x, y).
// Qt 6.4's tray adaptor does not pass it on to QSystemTrayIcon::activated, but it
// writes it ("x y") to its debug category "qt.qpa.tray" just before it reports the
// activation, in the same call. A category filter turns that category on, a message
// handler keeps the last such position and drops the category's lines (they reach
// the output only when the user turned the category on), and the activation handler
// takes the position. Whatever else installs a handler later, chained or not, at
// worst leaves the activation without a reported position.
#include <QPoint>
#include <QString>
#include <optional>

namespace quillon::tray {

// Installs the filter and the handler, once per process (GUI thread).
void watchReportedPositions();

// The position reported with the activation being delivered now, in the host's
// screen coordinates (X11 root pixels); none when it reported none. Taking it clears
// it; it is also cleared once the event that reported it has been handled.
std::optional<QPoint> takeReportedPosition();

// "x y" as the adaptor writes it; none for any other line of the category.
std::optional<QPoint> parseReportedPosition(const QString& line);

}  // namespace quillon::tray
