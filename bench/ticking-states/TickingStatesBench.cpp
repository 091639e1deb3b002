// What one minute costs the main thread in each state the app ticks in (nothing
// running, a to-do timer, a Pomodoro, a due reminder), on the strip and on the tray,
// with every panel closed: the whole application delegate with the installed to-do
// panel, on a fake clock whose timers count the moments they wake the thread.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/cmake/bench/ticking-states/ticking_states_bench
//
// Each iteration is one simulated minute (60 seconds of the fake clock, the event loop
// run after each); the CPU time shown is per minute. Counters, per minute:
//   wakeups          moments at which a timer fired (one wake-up of the event loop each)
//   todo_layouts     layouts of the closed to-do panel's timer card and reminder lines
//   pomodoro_redraws redraws of the closed Pomodoro panel's texts and layout
//   strip_pictures   status-item line pictures rendered (what the strip shows)
// Timers on real time (the to-do alert's frame clock on the strip) are not counted.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/appearance/FakeDesktopAppearance.h"
#include "platform/audio/FakeSound.h"
#include "platform/foundation/FakeTime.h"
#include "platform/menubar/EventMonitors.h"
#include "platform/menubar/StatusCellLayout.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/FakeTrayHost.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/motion/FakeReducedMotion.h"
#include "platform/session/activation/ActivationPolicyController.h"
#include "platform/session/desktop/DesktopEvents.h"
#include "platform/session/instance/ReopenRequests.h"
#include "platform/session/time/SystemTimeEvents.h"
#include "platform/workspace/FakeWorkspace.h"
#include "pomodoro/panel/PomodoroPanelView.h"
#include "pomodoro/store/PomodoroStore.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/frame/TodoPanelInstall.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/timer/TodoTimerCard.h"
#include "ui-kit/style/StyleSettings.h"

using namespace quillon;

namespace {

// A module panel as a plain hidden tool window.
class BenchPanel final : public ModulePanel {
public:
    BenchPanel() : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {}
    bool isVisible() const override { return window_->isVisible(); }
    QWidget* window() const override { return window_.get(); }
    QRectF frame() const override { return QRectF(window_->geometry()); }
    QSizeF contentSize() const override { return size_; }
    void setContentSize(QSizeF size) override {
        size_ = size;
        window_->resize(size.toSize());
        if (content_) content_->resize(size.toSize());
    }
    void setContent(QWidget* view) override {
        content_.reset(view);
        view->setParent(window_.get());
        view->resize(size_.toSize());
    }
    void setOnClose(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    void resizeForContentChange(QSizeF size, bool) override { setContentSize(size); }
    void setContentMotionReduced(bool) override {}
    void showUnder(StatusButton*, StatusBar*) override { window_->show(); }
    void performClose() override {
        if (!window_->isVisible()) return;
        window_->hide();
        if (onClose_) onClose_();
    }
    std::optional<double> maximumContentHeight(StatusButton*, StatusBar*) const override { return 700; }

private:
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<QWidget> content_;
    QSizeF size_{404, 352};
    std::function<void()> onClose_;
};

enum class State { idle, todoTimer, pomodoro, dueReminder };

// The delegate on a fake clock, its data in a temporary folder, on the strip (a bar
// with item frames) or the tray (the tray bar on a fake tray host).
class Rig {
public:
    Rig(bool tray, State state) : activation_(std::make_unique<FakeTaskbarVisibility>()) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            qputenv(name, QDir(home_.path()).filePath(QString::fromLatin1(name)).toLocal8Bit());
        }
        if (tray) {
            TrayServices services;
            services.clock = &time_;
            services.timers = &time_;
            services.host = std::make_unique<FakeTrayHost>(true, false);
            services.background = std::make_unique<FakeTrayBackground>(false);
            bar_ = std::make_unique<TrayStatusBar>(std::move(services));
        } else {
            auto strip = std::make_unique<FakeStatusBar>();
            strip->setReportsReordering(true);  // as the strip does: no order watch polls it
            bar_ = std::move(strip);
        }
        AppServices services;
        services.statusBar = bar_.get();
        services.monitors = &monitors_;
        services.timeEvents = &timeEvents_;
        services.desktopEvents = &desktopEvents_;
        services.reopenRequests = &reopen_;
        services.activation = &activation_;
        services.style = &style_;
        services.desktopAppearance = &appearance_;
        services.log = &log_;
        services.clock = &time_;
        services.timers = &time_;
        services.workspace = &workspace_;
        services.dataFolder = QDir(home_.path()).filePath(QStringLiteral("data"));
        services.arguments = {QStringLiteral("quillon-todo")};
        services.preferredLanguages = [] { return QStringList{QStringLiteral("zh-Hans-CN")}; };
        services.makePanel = [](SettingsModule) -> std::unique_ptr<ModulePanel> { return std::make_unique<BenchPanel>(); };
        services.makeTodoPanelView = todoPanelViewFactory(&motion_, QtTodoTextMeasure::shared());
        services.makeLocalSound = [](const QString& path) { return std::make_shared<FakeSound>(path); };
        services.makeBuiltInSound = [](ReminderMusic) { return std::make_shared<FakeSound>(QStringLiteral("built-in")); };
        services.prepareAlertSound = [] {};
        app_ = std::make_unique<QuillonTodoApp>(std::move(services));
        app_->startRunning();
        settle();
        placeItems();

        AppStore& store = app_->store();
        store.add(QStringLiteral("Write the quarterly report"));
        const QUuid id = store.snapshot().active.last().id;
        if (state == State::todoTimer) store.start(id, ClockMode::stopwatch, std::nullopt, time_.now());
        // Reminders are set to whole minutes: due within the minute run below.
        if (state == State::dueReminder) store.setReminder(id, time_.now().addingSeconds(60), time_.now());
        if (state == State::pomodoro) app_->pomodoro().startFocus(time_.now());
        // Every panel opened once and closed again, as a user leaves them.
        for (SettingsModule module : {SettingsModule::todo, SettingsModule::pomodoro}) {
            app_->toggle(module);
            settle();
            app_->toggle(module);
            settle();
        }
        advance(65);  // a due reminder is due by now
    }

    // One simulated minute, the event loop run after every second.
    void advance(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            time_.advance(1);
            settle();
        }
    }
    int wakes() const { return time_.wakeCount(); }
    int todoLayouts() const {
        int layouts = 0;
        for (TodoTimerCard* card : window(SettingsModule::todo)->findChildren<TodoTimerCard*>()) layouts += card->layoutCount();
        for (TodoReminderLine* line : window(SettingsModule::todo)->findChildren<TodoReminderLine*>()) {
            layouts += line->layoutCount();
        }
        return layouts;
    }
    int pomodoroRedraws() const {
        int redraws = 0;
        for (PomodoroPanelView* view : window(SettingsModule::pomodoro)->findChildren<PomodoroPanelView*>()) {
            redraws += view->refreshCount();
        }
        return redraws;
    }

private:
    QWidget* window(SettingsModule module) const { return app_->panel(module)->window(); }
    static void settle() {
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    }
    // The strip's items side by side at the right of its band.
    void placeItems() {
        auto* strip = qobject_cast<FakeStatusBar*>(bar_.get());
        if (!strip) return;
        double right = 1440 - 8;
        const QList<StatusItem*> items = strip->orderedItems();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto* item = static_cast<FakeStatusItem*>(*it);
            const double width = item->isVisible() ? item->occupiedWidth() : 0;
            item->fakeButton()->setFrame(QRectF(right - width, 0, width, 24));
            right -= width + 4;
        }
    }

    QTemporaryDir home_;
    FakeTime time_;
    std::unique_ptr<StatusBar> bar_;
    FakeEventMonitors monitors_;
    FakeSystemTimeEvents timeEvents_{QStringLiteral("Asia/Shanghai")};
    FakeDesktopEvents desktopEvents_;
    FakeReopenRequests reopen_;
    ActivationPolicyController activation_;
    StyleSettings style_;
    FakeDesktopAppearance appearance_;
    FakeWorkspace workspace_;
    FakeReducedMotion motion_{false};
    DiagnosticLog log_{std::nullopt, time_};
    std::unique_ptr<QuillonTodoApp> app_;
};

void aMinute(benchmark::State& state, bool tray, State ticking) {
    Rig rig(tray, ticking);
    const int wakes = rig.wakes();
    const int layouts = rig.todoLayouts();
    const int redraws = rig.pomodoroRedraws();
    const std::uint64_t pictures = renderedStatusCellCount();
    for (auto _ : state) rig.advance(60);
    const double minutes = double(state.iterations());
    state.counters["wakeups"] = (rig.wakes() - wakes) / minutes;
    state.counters["todo_layouts"] = (rig.todoLayouts() - layouts) / minutes;
    state.counters["pomodoro_redraws"] = (rig.pomodoroRedraws() - redraws) / minutes;
    state.counters["strip_pictures"] = double(renderedStatusCellCount() - pictures) / minutes;
}

void stripIdle(benchmark::State& s) { aMinute(s, false, State::idle); }
void stripTodoTimer(benchmark::State& s) { aMinute(s, false, State::todoTimer); }
void stripPomodoro(benchmark::State& s) { aMinute(s, false, State::pomodoro); }
void stripDueReminder(benchmark::State& s) { aMinute(s, false, State::dueReminder); }
void trayIdle(benchmark::State& s) { aMinute(s, true, State::idle); }
void trayTodoTimer(benchmark::State& s) { aMinute(s, true, State::todoTimer); }
void trayPomodoro(benchmark::State& s) { aMinute(s, true, State::pomodoro); }
void trayDueReminder(benchmark::State& s) { aMinute(s, true, State::dueReminder); }

BENCHMARK(stripIdle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(stripTodoTimer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(stripPomodoro)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(stripDueReminder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(trayIdle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(trayTodoTimer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(trayPomodoro)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(trayDueReminder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
