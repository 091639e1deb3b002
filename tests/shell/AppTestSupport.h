/*
 * Builds the whole application around fakes and reads back what it did. services() hands the app
 * pointers to the fixture's members, so a test drives it by advancing time, clicking an item or
 * changing a preference, then calls settle() to let queued work run. Results are read from the
 * bar's items, the recording panels and the event log. An app has to be launched before its items
 * and panels can be looked up, and it must go before the fakes it points to.
 */
#pragma once
// The application delegate under test: every platform piece a fake (the menu bar,
// click and key monitors, system time, desktop events, reopen requests, task-bar
// visibility, the desktop's appearance, sounds), time from FakeTime, the event log
// and the data files in temporary folders, and module panels that are plain tool
// windows recording how they were shown.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/appearance/FakeDesktopAppearance.h"
#include "platform/audio/FakeSound.h"
#include "platform/foundation/FakeTime.h"
#include "platform/menubar/EventMonitors.h"
#include "platform/menubar/StatusItemWindow.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/session/activation/ActivationPolicyController.h"
#include "platform/session/desktop/DesktopEvents.h"
#include "platform/session/instance/ReopenRequests.h"
#include "platform/session/time/SystemTimeEvents.h"
#include "platform/workspace/FakeWorkspace.h"
#include "preferences/PreferencesStore.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "tests/shell/MenuBarTestSupport.h"
#include "tests/support/TempFolders.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon::testing {

// A module panel as a plain tool window at the bar's level.
class RecordingPanel final : public ModulePanel {
public:
    RecordingPanel() : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
        window_->setProperty("level", kStatusWindowLevel);
    }
    bool isVisible() const override { return window_->isVisible(); }
    QWidget* window() const override { return window_.get(); }
    QRectF frame() const override { return QRectF(window_->geometry()); }
    QSizeF contentSize() const override { return size_; }
    // Only the stored size changes; the window keeps its geometry, so frame() does not follow
    // contentSize().
    void setContentSize(QSizeF size) override { size_ = size; }
    void setContent(QWidget* view) override {
        // Takes ownership of the view and deletes the one held before. The view must not be null,
        // as it is given a parent straight away.
        content_.reset(view);
        view->setParent(window_.get());
    }
    void setOnClose(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    void resizeForContentChange(QSizeF size, bool reduceMotion) override {
        // Unlike setContentSize(), this also records the size and the motion flag, so a test can
        // tell the two paths apart.
        size_ = size;
        contentResizes.push_back({size, reduceMotion});
    }
    void setContentMotionReduced(bool reduced) override { motionReduced = reduced; }
    void showUnder(StatusButton* button, StatusBar*) override {
        // Recorded on each call, even if the window is visible already, so the vector's size
        // counts requests to show and back() is the latest button.
        shownUnder.push_back(button);
        window_->show();
    }
    void performClose() override {
        // A closed panel ignores the call, so onClose_ runs once per showing. The window is hidden
        // first, so the callback already finds isVisible() false.
        if (!window_->isVisible()) return;
        window_->hide();
        if (onClose_) onClose_();
    }
    std::optional<double> maximumContentHeight(StatusButton*, StatusBar*) const override { return maximum; }

    std::vector<StatusButton*> shownUnder;
    // Empty until a test sets it; maximumContentHeight() returns it whatever the button.
    std::optional<double> maximum;
    std::vector<std::pair<QSizeF, bool>> contentResizes;
    bool motionReduced = false;
    QWidget* content() const { return content_.get(); }

private:
    std::unique_ptr<QWidget> window_;
    // Declared after window_ so that it is destroyed first: a deleted child leaves its parent,
    // whereas a window destroyed first would delete the view and leave this pointer to delete it
    // again.
    std::unique_ptr<QWidget> content_;
    QSizeF size_{404, 352};
    std::function<void()> onClose_;
};

// A test varies the services either by setting adjustServices before launch(), or by changing what
// services() returns and constructing the app itself.
class AppTest : public ::testing::Test {
protected:
    AppTest() : activation(std::make_unique<FakeTaskbarVisibility>()) {
        QDir().mkpath(logFolder());
        log = std::make_unique<DiagnosticLog>(logFolder(), time);
    }
    ~AppTest() override {
        // The app holds a plain pointer to the log, so it goes first. A derived fixture's own
        // members are gone before this runs; if the app uses one of them, the derived destructor
        // has to reset app, as AppRemindersTest does.
        app.reset();
        log.reset();
    }

    QString logFolder() const { return folders.file(QStringLiteral("logs")); }
    QString dataFolder() const { return folders.file(QStringLiteral("data")); }

    AppServices services(QStringList arguments) {
        AppServices services;
        services.statusBar = &bar;
        services.monitors = &monitors;
        services.timeEvents = &timeEvents;
        services.desktopEvents = &desktopEvents;
        services.reopenRequests = &reopen;
        services.activation = &activation;
        services.style = &style;
        services.desktopAppearance = &desktopAppearance;
        services.log = log.get();
        // Clock and timers are the same FakeTime, so one advance() moves both the current time and
        // whatever waits on it.
        services.clock = &time;
        services.timers = &time;
        services.workspace = &workspace;
        services.dataFolder = dataFolder();
        services.arguments = std::move(arguments);
        // Fixed instead of read from the machine, since tests compare with Chinese texts.
        services.preferredLanguages = [] { return QStringList{QStringLiteral("zh-Hans-CN")}; };
        services.makePanel = [this](SettingsModule module) -> std::unique_ptr<ModulePanel> {
            auto panel = std::make_unique<RecordingPanel>();
            // The caller gets ownership and the map keeps a plain pointer, valid only as long as
            // that panel lives. A second panel for the same module replaces the entry.
            panels[module] = panel.get();
            return panel;
        };
        services.makeLocalSound = [](const QString& path) { return std::make_shared<FakeSound>(path); };
        services.makeBuiltInSound = [](ReminderMusic) { return std::make_shared<FakeSound>(QStringLiteral("built-in")); };
        services.prepareAlertSound = [this] { ++alertSoundPreparations; };
        // Runs last, so it can override anything set above.
        if (adjustServices) adjustServices(services);
        return services;
    }

    void makeApp(QStringList arguments = {QStringLiteral("quillon-todo")}) {
        app = std::make_unique<QuillonTodoApp>(services(std::move(arguments)));
    }

    // Runs queued work (several passes: a queued call may queue the next) and lays the
    // bar's items out the way the strip does.
    void settle() {
        for (int pass = 0; pass < 6; ++pass) QCoreApplication::processEvents();
        // Comes after the passes so that items they created are placed too. Work queued by the
        // placing itself waits for the next settle().
        placeItems(bar);
    }

    // Constructed, started and settled: the status items exist and have frames.
    void launch(QStringList arguments = {QStringLiteral("quillon-todo")}) {
        makeApp(std::move(arguments));
        app->startRunning();
        settle();
    }

    // at() throws if the app has not made the to-do panel yet.
    RecordingPanel& todoPanel() { return *panels.at(SettingsModule::todo); }
    MenuBarStatusItems& items() { return *app->statusItems(); }
    FakeStatusItem* item(SettingsModule module) {
        return bar.item(MenuBarStatusItems::kAutosavePrefix + QStringLiteral("Module-") + caseName(module));
    }
    FakeStatusItem* appItem() { return bar.item(MenuBarStatusItems::kAutosavePrefix + QStringLiteral("App")); }

    // Changes the preferences through the store and lets the delegate apply them.
    void changePreferences(const std::function<void(Preferences&)>& change) {
        // A failed assertion returns from this helper only: settle() is skipped, but the calling
        // test carries on with the old preferences.
        ASSERT_TRUE(app->preferences().update(change, QStringLiteral("test")));
        settle();
    }

    // Every record written so far, in order.
    std::vector<LogEntry> entries() {
        std::vector<LogEntry> all;
        const DiagnosticLog::Journal journal = log->journal();
        for (const auto& [name, bytes] : journal.files) {
            for (const QByteArray& line : bytes.split('\n')) {
                // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last newline,
                // which is not a record.
                if (line.trimmed().isEmpty()) continue;
                all.push_back(LogEntry::fromJson(Json::parse(line.toStdString())));
            }
        }
        // Records were gathered file by file, so the sequence number restores the order across
        // files.
        std::sort(all.begin(), all.end(), [](const LogEntry& a, const LogEntry& b) { return a.sequence < b.sequence; });
        return all;
    }
    std::vector<LogEntry> entries(const QString& event) {
        std::vector<LogEntry> found;
        // The journal is read afresh on each call, so a result kept from before an action lacks
        // the records that action wrote.
        for (const LogEntry& entry : entries()) {
            if (entry.event == event) found.push_back(entry);
        }
        return found;
    }
    // The "reason" of every record of `event`, in order.
    QStringList reasons(const QString& event) {
        QStringList list;
        // A record without a reason adds an empty string instead of being skipped, so index n here
        // matches index n of entries(event).
        for (const LogEntry& entry : entries(event)) list.append(entry.fields.count(QStringLiteral("reason")) ? entry.fields.at(QStringLiteral("reason")) : QString());
        return list;
    }

    test::ScopedXdg xdg;
    test::TempFolder folders;
    FakeTime time;
    FakeStatusBar bar;
    FakeEventMonitors monitors;
    FakeSystemTimeEvents timeEvents{QStringLiteral("Asia/Shanghai")};
    FakeDesktopEvents desktopEvents;
    FakeReopenRequests reopen;
    ActivationPolicyController activation;
    StyleSettings style;
    FakeDesktopAppearance desktopAppearance;
    FakeWorkspace workspace;
    std::unique_ptr<DiagnosticLog> log;
    std::map<SettingsModule, RecordingPanel*> panels;
    int alertSoundPreparations = 0;
    // Changes the services a test's app is made with (real sounds, say).
    std::function<void(AppServices&)> adjustServices;
    // Declared last, so even default destruction would release the app before the members it
    // points to.
    std::unique_ptr<QuillonTodoApp> app;
};

}  // namespace quillon::testing
