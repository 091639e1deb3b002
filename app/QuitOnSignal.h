#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into QCoreApplication::quit(). The handler
// only writes to a socket pair; a socket notifier reads it on the main thread.
#include <QObject>

namespace quillon {

class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
};

}  // namespace quillon
