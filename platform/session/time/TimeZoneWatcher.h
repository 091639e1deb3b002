#pragma once
// Notices a change of the system time zone. Desktops change it by replacing the
// /etc/localtime symlink (a rename inside /etc) or by rewriting the file, so the
// folder and the file are watched; any change there re-reads the zone after a
// short pause and reports it when the identifier differs from the last one seen.
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace quillon {

class TimeZoneWatcher : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<QString()>;

    // `paths` are folders or files whose change may mean a new zone.
    TimeZoneWatcher(Reader reader, QStringList paths, QObject* parent = nullptr);
    // Reads the system zone (see readSystemTimeZone) and watches /etc and /etc/localtime.
    static std::unique_ptr<TimeZoneWatcher> system();

    const QString& current() const { return current_; }
    // Re-reads the zone; emits changed() and returns true when it differs from the last one seen.
    bool check();

signals:
    void changed(const QString& identifier);

private:
    void watchPaths();

    Reader reader_;
    QStringList paths_;
    QString current_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

// tzset() (so the C library's local time follows too), then Qt's system zone identifier.
QString readSystemTimeZone();

}  // namespace quillon
