// Draws every settings page in Chinese and in English into PNG files, for looking
// at by hand: settings_screenshots <folder> [light|dark]. The stores live in a
// temporary data folder with a few mottos; nothing of the user's is read.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "core/log/DiagnosticLog.h"
#include "mottos/storage/MottoRepository.h"
#include "mottos/store/MottoStore.h"
#include "platform/audio/FakeSound.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/notifications/FakeNotificationCenter.h"
#include "platform/session/autostart/LoginItem.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/system/SystemIntegration.h"
#include "ui-kit/style/StyleSettings.h"
#include "updates/views/UpdateViews.h"
#include "windows/settings/ModuleSettingsView.h"

using namespace quillon;

// Sets up the settings stores on a throwaway folder with fake sound, notification and login parts,
// then draws each settings page once per language and saves the picture. All stores are locals of
// `main`, and the context only points at them, so they must outlive the views made inside the
// loops. The motto file has to be saved before the store is built on it, and the appearance and
// language are set before a view is constructed. There is no running event loop, so events are
// pumped by hand.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots-settings");
    // Only the exact word `dark` selects the dark look; a missing or different second argument
    // gives the light one.
    const bool dark = argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("dark");
    QDir().mkpath(out);
    // Declared before the log and the stores, so it is destroyed after them and the folder is
    // removed only once they are gone.
    QTemporaryDir data;
    DiagnosticLog log(data.filePath(QStringLiteral("logs")), SystemClock::shared());
    PreferencesStore preferences(data.filePath(QStringLiteral("preferences.json")), log);
    MottoSnapshot snapshot;
    snapshot.items = {MottoItem{QUuid::createUuid(), QStringLiteral("知行合一"), MottoRegion::displayed, Date(0), std::nullopt},
                      MottoItem{QUuid::createUuid(), QStringLiteral("Stay curious"), MottoRegion::displayed, Date(0), std::nullopt}};
    // A temporary repository writes the file and is gone again; the store below gets a repository
    // of its own on the same path.
    MottoRepository(data.filePath(QStringLiteral("mottos.json"))).save(snapshot);
    MottoStore mottos(std::make_unique<MottoRepository>(data.filePath(QStringLiteral("mottos.json"))), false, log,
                      SystemClock::shared(), QtTimerSource::shared());
    FakeNotificationCenter center;
    FakeLoginItem loginItem;
    SystemIntegration system(true, center, log, [&loginItem] { return loginItem.isEnabled(); });
    auto fake = [](const QString& path) { return std::make_shared<FakeSound>(path); };
    auto builtIn = [](ReminderMusic) { return std::make_shared<FakeSound>(QStringLiteral("built-in")); };
    ModuleSoundPlayer pomodoroSound(preferences.soundDirectory(SoundSettingsModule::pomodoro), log, fake, builtIn);
    ModuleSoundPlayer todoSound(preferences.soundDirectory(SoundSettingsModule::todo), log, fake, builtIn);
    StyleSettings::shared().setAppearance(dark ? AppAppearance::dark : AppAppearance::light);

    SettingsContext context;
    context.preferences = &preferences;
    context.mottos = &mottos;
    context.system = &system;
    context.pomodoroSound = &pomodoroSound;
    context.todoSound = &todoSound;
    context.log = &log;
    context.runsFromBundle = true;
    context.makeAboutPage = aboutPageFactory(AppUpdater::shared(), [&preferences] { return preferences.isEnglish(); }, [] {});
    for (const AppLanguage language : {AppLanguage::chinese, AppLanguage::english}) {
        // Goes through the store rather than the context, so the views built next and the about
        // page's callback both see the new language.
        preferences.update([language](Preferences& value) { value.language = language; }, QStringLiteral("screenshots"));
        for (SettingsModule page : kAllSettingsModules) {
            ModuleSettingsView view(context, page);
            view.resize(960, 680);
            view.show();
            // Handling one event can post others, such as a layout request after a resize, so
            // several passes let the page settle before it is grabbed.
            for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
            // A dark English run gives names starting with `dark-en-`, a light one just `en-`, so
            // both looks can share a folder without overwriting each other.
            const QString name = out + QLatin1Char('/') + (dark ? QStringLiteral("dark-") : QString()) +
                                 (language == AppLanguage::english ? QStringLiteral("en-") : QStringLiteral("zh-")) +
                                 caseName(page) + QStringLiteral(".png");
            view.grab().save(name);
        }
    }
    return 0;
}
