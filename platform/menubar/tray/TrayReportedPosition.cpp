/*
 * Catches the click position that Qt's tray code writes to its debug log and holds it for the
 * activation handler. The filter turns the category's debug lines on, the message handler parses
 * them into one pending position, and takeReportedPosition hands that over and clears it. Both
 * hooks chain to whatever was installed before them.
 */
#include "platform/menubar/tray/TrayReportedPosition.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>
#include <cstring>

namespace quillon::tray {

namespace {

constexpr const char* kTrayCategory = "qt.qpa.tray";

QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// Whether the category's debug lines were on before the filter turned them on.
bool trayDebugWanted = false;
// Written and read on the GUI thread only.
std::optional<QPoint> pendingPosition;

bool isTrayCategory(const char* name) {
    return name && std::strcmp(name, kTrayCategory) == 0;
}

void filterCategory(QLoggingCategory* category) {
    // The earlier filter goes first, so the flag below records its decision before debug output is
    // forced on.
    if (previousFilter) previousFilter(category);
    if (!isTrayCategory(category->categoryName())) return;
    trayDebugWanted = category->isDebugEnabled();
    category->setEnabled(QtDebugMsg, true);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg && isTrayCategory(context.category)) {
        QCoreApplication* app = QCoreApplication::instance();
        // The pending position has no lock, so lines from other threads never touch it.
        if (app && QThread::currentThread() == app->thread()) {
            if (const std::optional<QPoint> position = parseReportedPosition(message)) {
                pendingPosition = position;
                // The activation follows within the same event; a position nobody took
                // must not be mistaken for the next one's.
                QMetaObject::invokeMethod(app, [] { pendingPosition.reset(); }, Qt::QueuedConnection);
            }
        }
        if (!trayDebugWanted) return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void watchReportedPositions() {
    static bool installed = false;
    // A second installation would make handleMessage its own previous handler and have it call
    // itself without end.
    if (installed) return;
    installed = true;
    // The handler goes in before the filter, so it is already there to drop the lines the filter
    // turns on.
    previousHandler = qInstallMessageHandler(handleMessage);
    previousFilter = QLoggingCategory::installFilter(filterCategory);
}

std::optional<QPoint> takeReportedPosition() {
    std::optional<QPoint> position = pendingPosition;
    pendingPosition.reset();
    return position;
}

std::optional<QPoint> parseReportedPosition(const QString& line) {
    // Nine digits at most always fit an int, so toInt cannot overflow; "-12 1040" gives (-12,
    // 1040).
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d{1,9}) (-?\\d{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(line.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace quillon::tray
