#include "platform/session/time/TimeZoneWatcher.h"

#include <QFileInfo>
#include <QTimeZone>
#include <time.h>

namespace quillon {

namespace {

// A symlink swap is two events (new link, rename); read once both have landed.
constexpr int kSettleMs = 200;

}  // namespace

QString readSystemTimeZone() {
    ::tzset();
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

TimeZoneWatcher::TimeZoneWatcher(Reader reader, QStringList paths, QObject* parent)
    : QObject(parent), reader_(std::move(reader)), paths_(std::move(paths)) {
    current_ = reader_();
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &TimeZoneWatcher::check);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    watchPaths();
}

std::unique_ptr<TimeZoneWatcher> TimeZoneWatcher::system() {
    return std::make_unique<TimeZoneWatcher>(&readSystemTimeZone,
                                             QStringList{QStringLiteral("/etc"), QStringLiteral("/etc/localtime")});
}

void TimeZoneWatcher::watchPaths() {
    // A replaced file drops out of the watch list; put it back whenever we look.
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : paths_) {
        if (!watched.contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
    }
}

bool TimeZoneWatcher::check() {
    watchPaths();
    const QString zone = reader_();
    if (zone.isEmpty() || zone == current_) return false;
    current_ = zone;
    emit changed(current_);
    return true;
}

}  // namespace quillon
