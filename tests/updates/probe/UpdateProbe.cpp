// A stand-in for the installed executable in the install tests: its helper mode is
// the real installer; a normal start sweeps what updates left (when QUILLON_PROBE_UPDATES
// names the updates folder) and opens and closes one log run (in the folder named by
// QUILLON_PROBE_LOG) with the version of the bundle it runs from, as the application does.
#include <QCoreApplication>
#include <QDir>
#include <sys/stat.h>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Bundle.h"
#include "updates/linux/BundleInstaller.h"
#include "updates/linux/UpdateLeftovers.h"

int main(int argc, char** argv) {
    ::umask(077);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty() && arguments.first() == quillon::BundleInstallRequest::kArgument) {
        const auto request = quillon::BundleInstallRequest::fromArguments(arguments);
        return request ? quillon::installBundle(*request, 20) : 2;
    }
    QDir bundle(QCoreApplication::applicationDirPath());
    bundle.cdUp();
    const auto info = quillon::Bundle::at(bundle.absolutePath());
    const QString folder = qEnvironmentVariable("QUILLON_PROBE_LOG");
    if (folder.isEmpty() || !info) return 3;
    if (const QString updates = qEnvironmentVariable("QUILLON_PROBE_UPDATES"); !updates.isEmpty()) {
        quillon::LeftoverSweep(bundle.absolutePath(), updates).wait();
    }
    QDir().mkpath(folder);
    quillon::DiagnosticLog log(folder, quillon::SystemClock::shared(), info->info());
    log.beginRun();
    log.endRun();
    return 0;
}
