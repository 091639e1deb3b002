// QuillonTodo's entry point.
#include <QApplication>
#include <memory>
#include <sys/stat.h>

#include "app/QuitOnSignal.h"
#include "app/TodoStorageStartup.h"
#include "core/log/DiagnosticLog.h"
#include "core/environment/AppEnvironment.h"
#include "platform/foundation/Files.h"

int main(int argc, char* argv[]) {
    // Before any file is opened: everything the app creates is private to the user.
    ::umask(077);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuillonTodo"));
    QApplication::setQuitOnLastWindowClosed(false);
    quillon::QuitOnSignal quitOnSignal;
    // Needs the QApplication: the log finds the bundle from the executable's folder.
    quillon::DiagnosticLog::shared().beginRun();

    const auto& environment = quillon::AppEnvironment::current();
    quillon::files::makeFolder(environment.dataFolder());
    // Kept open for the life of the process; absent (read-only) when it could not be opened or read.
    const std::unique_ptr<quillon::SQLiteRepository> todoStorage = quillon::openTodoStorage(environment.databasePath());
    const int status = app.exec();
    quillon::DiagnosticLog::shared().endRun();
    return status;
}
