#pragma once
// An update controller over the scriptable fake engine, with fake time (the wall
// clock and the boot clock move together), a log in a temporary folder and an
// optional settings file, for the controller, driver and view tests.
#include <QAccessible>
#include <QSettings>
#include <QWidget>
#include <memory>

#include "platform/foundation/FakeTime.h"
#include "tests/support/LogCapture.h"
#include "updates/controller/AppUpdater.h"
#include "updates/testing/FakeUpdater.h"

namespace quillon::test {

// A button's title as it is drawn and read out (without mnemonic marks).
inline QString shownTitle(QWidget* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// An Info dictionary that passes every configuration check.
inline Json validInfo() {
    return Json{{"CFBundleIdentifier", "app.quillon.todo"},
                {"CFBundleShortVersionString", "1.0.0"},
                {"CFBundleVersion", "1"},
                {"SUFeedURL", "https://updates.example.com/appcast.xml"},
                {"SUPublicEDKey", QByteArray(32, 'k').toBase64().toStdString()}};
}

// A settings file of its own (INI) in a temporary folder.
class SettingsFile {
public:
    TempFolder folder;
    QString path = folder.file(QStringLiteral("QuillonTodo.conf"));
    std::unique_ptr<QSettings> open() { return std::make_unique<QSettings>(path, QSettings::IniFormat); }
};

class UpdaterHarness {
public:
    SettingsFile settingsFile;
    std::unique_ptr<QSettings> settings = settingsFile.open();
    LogCapture logs;
    FakeTime& time = logs.clock;
    FakeUpdater* engine = nullptr;
    std::unique_ptr<UpdateUserDriver>* standardSlot = nullptr;
    double jitter = 0;
    double recoveryDelay = 5;
    std::function<std::unique_ptr<UpdateUserDriver>()> makeStandard;

    AppUpdater::Options options(QSettings* defaults, Json info = validInfo(), bool bundled = true) {
        AppUpdater::Options o;
        o.bundleInfo = std::move(info);
        o.bundled = bundled;
        o.jitter = [this] { return jitter; };
        o.recoveryDelay = [this] { return recoveryDelay; };
        o.now = [this] { return time.now(); };
        o.recoveryDefaults = defaults;
        o.log = &logs.log;
        o.timers = &time;
        o.bootClock = [this] { return time.uptime(); };
        o.monitorNetwork = false;
        o.makeStandardDriver = [this] { return makeStandard ? makeStandard() : nullptr; };
        o.makeUpdater = [this](UpdateUserDriver& driver, UpdaterDelegate& delegate) {
            auto fake = std::make_unique<FakeUpdater>(driver, delegate);
            engine = fake.get();
            return fake;
        };
        return o;
    }

    // Over the harness's own settings file unless `defaults` is given.
    std::unique_ptr<AppUpdater> make(QSettings* defaults = nullptr, Json info = validInfo(), bool bundled = true) {
        return std::make_unique<AppUpdater>(options(defaults ? defaults : settings.get(), std::move(info), bundled));
    }
};

}  // namespace quillon::test
