// QuillonTodo's entry point.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "app/DesktopEntryAtStart.h"
#include "app/display/DisplayServerProbe.h"
#include "app/InstanceReport.h"
#include "app/QuitOnSignal.h"
#include "app/translations/QtTranslations.h"
#include "core/environment/BundleInfoReport.h"
#include "core/log/DiagnosticLog.h"
#include "diagnostics/CrashReporting.h"
#include "platform/workspace/LaunchEnvironment.h"
#include "platform/motion/ReducedMotion.h"
#include "platform/session/instance/SingleInstance.h"
#include "preferences/PreferencesStore.h"
#include "shell/app/DesktopAppPlatform.h"
#include "shell/app/QuillonTodoApp.h"
#include "motto-panel/MottoPanelFactory.h"
#include "todo-panel/frame/TodoPanelInstall.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "windows/welcome/WelcomeController.h"
#include "updates/controller/AppUpdater.h"
#include "updates/linux/BundleInstaller.h"
#include "updates/linux/LinuxUpdater.h"
#include "updates/views/UpdateViews.h"
#include "windows/settings/AppSettingsHooks.h"

namespace {

int fail(const char* what, const quillon::Error& error) {
    std::fprintf(stderr, "quillon-todo: %s: %s\n", what, error.description.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The user's own umask and environment, before the lines below change them: programs
    // opened for the user (quick launch, xdg-open) get these back.
    quillon::LaunchEnvironment::captureAtStart();
    // Before any file is opened: everything the app creates is private to the user.
    ::umask(077);

    // The installed executable's helper mode: replace the bundle with a verified,
    // staged update once the application has quit, then (when asked) start it again.
    if (argc > 1 && quillon::BundleInstallRequest::kArgument == QString::fromLocal8Bit(argv[1])) {
        QCoreApplication helper(argc, argv);
        const auto request = quillon::BundleInstallRequest::fromArguments(helper.arguments().mid(1));
        return request ? quillon::installBundle(*request) : 2;
    }

    // The menu-bar strip, panel placement and pointer queries need X11: XWayland on a
    // Wayland desktop, whatever QT_QPA_PLATFORM says; without X, Wayland and the tray.
    quillon::DisplayServerProbe displayProbe;
    const quillon::DisplayPlatform display = quillon::chooseDisplayPlatform(displayProbe.servers());
    if (display.problem) {
        std::fprintf(stderr, "quillon-todo: %s\n", display.problem->toLocal8Bit().constData());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", display.platform);

    QApplication application(argc, argv);
    // Qt is connected now: the probe's X connection can go without leaving the server
    // without clients (a bare X server would reset under Qt).
    displayProbe.releaseXConnection();
    QApplication::setApplicationName(QStringLiteral("QuillonTodo"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOrganizationName(quillon::DesktopAppPlatform::settingsOrganization());

    // One running copy per user and channel: a second start hands "reopen" to the
    // first and leaves, before it touches the event log or any data file.
    quillon::InstanceClaim claim = quillon::SingleInstance::acquire(quillon::DesktopAppPlatform::instanceIdentifier());
    if (claim.error()) return fail("cannot claim the running instance", *claim.error());
    if (claim.secondary()) {
        if (const std::optional<quillon::Error> error = claim.secondary()->notifyPrimary()) {
            return fail(quillon::secondStartFailure(*error), *error);
        }
        return 0;
    }
    const std::unique_ptr<quillon::PrimaryInstance> instance = claim.takePrimary();

    quillon::QuitOnSignal quitOnSignal;
    // Fatal signals and std::terminate leave a private crash report for the diagnostics export.
    quillon::installCrashReporting();
    // Needs the QApplication: the log finds the bundle from the executable's folder.
    quillon::DiagnosticLog::shared().beginRun();
    quillon::reportDamagedBundleInfo(quillon::Bundle::main(), quillon::DiagnosticLog::shared(), stderr);
    quillon::reportReopenSocket(*instance);
    quillon::keepDesktopEntry();

    quillon::DesktopAppPlatform platform(application.arguments(), instance.get());
    quillon::AppServices services = platform.services();
    // The shell cannot link the to-do panel module; the entry point hands its view in.
    services.makeTodoPanelView = quillon::todoPanelViewFactory(&quillon::ReducedMotion::system(),
                                                               quillon::QtTodoTextMeasure::shared());
    services.makeMottoPanelView = quillon::mottoPanelViewFactory(&quillon::ReducedMotion::system());
    // The first-run welcome lives in windows/, which links the shell.
    services.makeWelcome = quillon::welcomeFlowFactory();
    // The update controller: not configured (no feed or key in Info.json) it stays
    // "unavailable" and never touches the network.
    quillon::AppUpdater::defaultUpdaterFactory() = quillon::linuxUpdaterFactory();
    services.updater = &quillon::AppUpdater::shared();
    // The settings pages, with what other modules put on them (the diagnostics export,
    // the About page, the sidebar's update footer); the hooks run only once the window
    // opens, after the delegate below exists.
    quillon::QuillonTodoApp* app = nullptr;
    services.makeSettingsView = quillon::settingsViewFactory(quillon::appSettingsHooks(
        [&app] { return app; }, quillon::AppUpdater::shared(), &quillon::ReducedMotion::system()));
    // Qt's own dialogs speak the interface language, and switch with it (made before the
    // delegate, so it outlives the store it follows).
    quillon::QtTranslations qtTranslations;
    quillon::QuillonTodoApp delegate(std::move(services));
    app = &delegate;
    qtTranslations.apply(delegate.preferences().isEnglish());
    QObject::connect(&delegate.preferences(), &quillon::PreferencesStore::valueChanged, &application,
                     [&qtTranslations, &delegate] { qtTranslations.apply(delegate.preferences().isEnglish()); });
    quillon::AppUpdater::defaultStandardDriverFactory() =
        quillon::standardDriverFactory([&delegate] { return delegate.preferences().isEnglish(); });
    // The accessory policy, then "did finish launching" on the loop's first pass; the
    // clean stop (and the log's normal exit) runs from aboutToQuit.
    delegate.startRunning();
    return application.exec();
}
