#pragma once
// A settings window over real stores in a temporary data folder: the preferences
// and motto files, a system integration over a fake notification centre and a
// fake login item, two sound players with fake sounds, fake music dialogs, a fake
// workspace, time from FakeTime, and the event log. Pages are found by the
// object names of their controls.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "mottos/storage/MottoRepository.h"
#include "mottos/store/MottoStore.h"
#include "platform/audio/FakeSound.h"
#include "platform/foundation/FakeTime.h"
#include "platform/notifications/FakeNotificationCenter.h"
#include "platform/session/autostart/LoginItem.h"
#include "platform/workspace/FakeWorkspace.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/system/SystemIntegration.h"
#include "tests/support/TempFolders.h"
#include "tests/ui-kit/MusicPickerFakeDialogs.h"
#include "ui-kit/settings/SettingsSwitch.h"
#include "ui-kit/style/StyleSettings.h"
#include "windows/settings/ModuleSettingsView.h"
#include "windows/settings/SettingsPage.h"

namespace quillon::testing {

// Sets the appearance the windows are drawn in, restoring it when it goes.
class SharedAppearance {
public:
    explicit SharedAppearance(AppAppearance appearance) : before_(StyleSettings::shared().appearance()) {
        StyleSettings::shared().setAppearance(appearance);
    }
    ~SharedAppearance() { StyleSettings::shared().setAppearance(before_); }

private:
    AppAppearance before_;
};

// With QUILLON_SHOTS_DIR set, saves the widget's picture there to look at.
inline void keepShot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("QUILLON_SHOTS_DIR");
    if (folder.isEmpty() || !widget) return;
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The colour most of a widget's picture shows: the face of a control.
inline QColor faceColor(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first);
}

// How far the strongest mark inside a widget's frame (its text, mostly; a picker's
// drop-down arrow is left out) stands from its face, in grey levels.
inline int inkContrast(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const int face = qGray(faceColor(image).rgb());
    QRect inside(QPoint(0, 0), image.size());
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget)) inside.adjust(4, 4, -4, -4);
    if (qobject_cast<QComboBox*>(widget)) inside.setRight(inside.right() - 20);
    int strongest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, std::abs(qGray(image.pixel(x, y)) - face));
    return strongest;
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        QDir().mkpath(folders.file(QStringLiteral("logs")));
        QDir().mkpath(dataFolder());
        log = std::make_unique<DiagnosticLog>(folders.file(QStringLiteral("logs")), time);
    }
    ~SettingsTest() override {
        view.reset();
        system.reset();
        mottos.reset();
        preferences.reset();
        log.reset();
    }

    QString dataFolder() const { return folders.file(QStringLiteral("data")); }
    QString preferencesPath() const { return dataFolder() + QStringLiteral("/preferences.json"); }
    QString mottosPath() const { return dataFolder() + QStringLiteral("/mottos.json"); }

    // Makes the stores (each reads its file now) and the context.
    void makeStores() {
        preferences = std::make_unique<PreferencesStore>(preferencesPath(), *log,
                                                         [this] { return QStringList{systemLanguage}; });
        mottos = std::make_unique<MottoStore>(std::make_unique<MottoRepository>(mottosPath()), false, *log, time, time);
        system = std::make_unique<SystemIntegration>(bundled, center, *log, [this] { return loginItem.isEnabled(); });
        system->setLoginItemChange([this](bool enabled) { return loginItem.setEnabled(enabled); });
        auto fake = [](const QString& path) { return std::make_shared<FakeSound>(path); };
        auto builtIn = [](ReminderMusic) { return std::make_shared<FakeSound>(QStringLiteral("built-in")); };
        pomodoroSound = std::make_unique<ModuleSoundPlayer>(preferences->soundDirectory(SoundSettingsModule::pomodoro),
                                                            *log, fake, builtIn);
        todoSound = std::make_unique<ModuleSoundPlayer>(preferences->soundDirectory(SoundSettingsModule::todo), *log,
                                                        fake, builtIn);
        context.preferences = preferences.get();
        context.mottos = mottos.get();
        context.system = system.get();
        context.pomodoroSound = pomodoroSound.get();
        context.todoSound = todoSound.get();
        context.log = log.get();
        context.workspace = &workspace;
        context.dialogs = &dialogs;
        context.runsFromBundle = bundled;
    }

    // The stores, then a window on `page`, shown.
    void open(SettingsModule page = SettingsModule::general) {
        if (!preferences) makeStores();
        view = std::make_unique<ModuleSettingsView>(context, page);
        view->resize(960, 680);
        view->show();
        settle();
    }

    void settle() {
        for (int pass = 0; pass < 4; ++pass) QCoreApplication::processEvents();
    }

    template <class T>
    T* find(const QString& name) const {
        T* found = view->page()->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    // The page's picker named `name` for assistive technology.
    QComboBox* picker(const QString& name) const {
        for (QComboBox* combo : view->page()->findChildren<QComboBox*>()) {
            if (combo->accessibleName() == name) return combo;
        }
        ADD_FAILURE() << "no picker " << name.toStdString();
        return nullptr;
    }
    // The page's switch named `name`.
    SettingsSwitch* toggle(const QString& name) const {
        for (SettingsSwitch* control : view->page()->findChildren<SettingsSwitch*>()) {
            if (control->accessibleName() == name) return control;
        }
        ADD_FAILURE() << "no switch " << name.toStdString();
        return nullptr;
    }

    // Chooses the entry whose text is `text` as a user would.
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QByteArray preferencesBytes() const { return test::readFile(preferencesPath()); }
    Json preferencesJson() const { return Json::parse(preferencesBytes().toStdString()); }

    std::vector<LogEntry> entries(const QString& event) {
        std::vector<LogEntry> found;
        const DiagnosticLog::Journal journal = log->journal();
        for (const auto& [name, bytes] : journal.files) {
            for (const QByteArray& line : bytes.split('\n')) {
                if (line.trimmed().isEmpty()) continue;
                LogEntry entry = LogEntry::fromJson(Json::parse(line.toStdString()));
                if (entry.event == event) found.push_back(entry);
            }
        }
        return found;
    }

    test::ScopedXdg xdg;
    test::TempFolder folders;
    FakeTime time;
    FakeNotificationCenter center;
    FakeLoginItem loginItem;
    FakeWorkspace workspace;
    test::MusicPickerFakeDialogs dialogs;
    bool bundled = true;
    QString systemLanguage = QStringLiteral("zh-Hans-CN");
    std::unique_ptr<DiagnosticLog> log;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<MottoStore> mottos;
    std::unique_ptr<SystemIntegration> system;
    std::unique_ptr<ModuleSoundPlayer> pomodoroSound;
    std::unique_ptr<ModuleSoundPlayer> todoSound;
    SettingsContext context;
    std::unique_ptr<ModuleSettingsView> view;
};

}  // namespace quillon::testing
