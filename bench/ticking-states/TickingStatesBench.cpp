// What the main thread does each minute in each state the app ticks in (nothing
// running, a to-do timer, a Pomodoro, a ringing due reminder), on the strip and on the
// tray, with every panel closed: the whole application delegate with the installed to-do
// panel and the system figures sampled from this machine, on the real clock and timers.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/cmake/bench/ticking-states/ticking_states_bench
//
// Each state runs the event loop for kWindowSeconds of real time (the wall clock moved
// on a minute first where a reminder has to fall due); the counters are per minute:
//   wakeups          times the main thread slept and was woken again: the voluntary
//                    context switches the kernel counts for it, whatever woke it (a
//                    timer, a sample handed back by its worker thread, a posted event)
//   timer_wakeups    turns of its event loop in which a timer fired, counted at its event
//                    dispatcher (a hook on aboutToBlock and an application event filter)
//   main_thread_cpu  the main thread's processor time, in per cent of one core
//   todo_layouts     layouts of the closed to-do panel's timer card and reminder lines
//   pomodoro_redraws redraws of the closed Pomodoro panel's texts and layout
//   strip_pictures   status-item line pictures rendered (what the strip shows)
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/appearance/FakeDesktopAppearance.h"
#include "platform/audio/FakeSound.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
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
#include "system-status/store/SystemStatusStore.h"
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

constexpr double kWindowSeconds = 20;

// The system clock, moved on when the rig says so: a reminder falls due without waiting
// for its minute. Uptime (what timers and paces run on) is the machine's own.
class ShiftedClock final : public Clock {
public:
    Date now() const override { return Date(SystemClock::shared().now().seconds + shift_); }
    double uptime() const override { return SystemClock::shared().uptime(); }
    void shift(double seconds) { shift_ += seconds; }

private:
    double shift_ = 0;
};

// Counts the turns of the main thread's event loop in which a timer fired: the events
// delivered between two waits the dispatcher begins (aboutToBlock) belong to one turn.
class TimerTurnCounter final : public QObject {
public:
    TimerTurnCounter() {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (timerSeen_) ++turns_;
            timerSeen_ = false;
        });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerTurnCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int turns() const { return turns_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) timerSeen_ = true;
        return false;
    }

private:
    int turns_ = 0;
    bool timerSeen_ = false;
};

// How often the calling thread has gone to sleep and been woken again: the voluntary
// context switches the kernel counts for it (/proc/thread-self/status).
long long threadSleeps() {
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:")) return line.mid(24).trimmed().toLongLong();
    }
    return 0;
}

// Processor seconds the calling thread has used.
double threadCpuSeconds() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The delegate on the real clock and timers, its data in a temporary folder, on the
// strip (a bar with item frames) or the tray (the tray bar on a fake tray host).
class Rig {
public:
    Rig(bool tray, State state) : activation_(std::make_unique<FakeTaskbarVisibility>()) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            qputenv(name, QDir(home_.path()).filePath(QString::fromLatin1(name)).toLocal8Bit());
        }
        if (tray) {
            TrayServices services;
            services.clock = &clock_;
            services.timers = &QtTimerSource::shared();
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
        services.clock = &clock_;
        services.timers = &QtTimerSource::shared();
        services.workspace = &workspace_;
        services.dataFolder = QDir(home_.path()).filePath(QStringLiteral("data"));
        services.arguments = {QStringLiteral("quillon-todo")};
        services.preferredLanguages = [] { return QStringList{QStringLiteral("zh-Hans-CN")}; };
        services.makePanel = [](SettingsModule) -> std::unique_ptr<ModulePanel> { return std::make_unique<BenchPanel>(); };
        services.makeTodoPanelView = todoPanelViewFactory(&motion_, QtTodoTextMeasure::shared());
        services.makeLocalSound = [](const QString& path) { return std::make_shared<FakeSound>(path); };
        services.makeBuiltInSound = [](ReminderMusic) { return std::make_shared<FakeSound>(QStringLiteral("built-in")); };
        services.prepareAlertSound = [] {};
        // This machine's figures; the clean-up looks at an empty folder of its own.
        const std::string cacheRoot = QDir(home_.path()).filePath(QStringLiteral("caches")).toStdString();
        services.makeSystemStatusStore = [cacheRoot] { return SystemStatusStore::make(cacheRoot, SystemStatusSnapshot{}); };
        app_ = std::make_unique<QuillonTodoApp>(std::move(services));
        app_->startRunning();
        runFor(0.2);
        placeItems();

        AppStore& store = app_->store();
        store.add(QStringLiteral("Write the quarterly report"));
        const QUuid id = store.snapshot().active.last().id;
        if (state == State::todoTimer) store.start(id, ClockMode::stopwatch, std::nullopt, clock_.now());
        // Reminders are set to whole minutes: due once the clock has moved on past it.
        if (state == State::dueReminder) store.setReminder(id, clock_.now().addingSeconds(60), clock_.now());
        if (state == State::pomodoro) app_->pomodoro().startFocus(clock_.now());
        // Every panel opened once and closed again, as a user leaves them.
        for (SettingsModule module : {SettingsModule::todo, SettingsModule::pomodoro}) {
            app_->toggle(module);
            runFor(0.1);
            app_->toggle(module);
            runFor(0.1);
        }
        if (state == State::dueReminder) {
            clock_.shift(65);
            runFor(1.5);  // the store's next second finds it due
            if (store.pendingReminders().isEmpty()) qFatal("the reminder did not fall due");
        }
        runFor(1);
    }

    // Runs the event loop for `seconds` of real time.
    static void runFor(double seconds) {
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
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
    ShiftedClock clock_;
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
    DiagnosticLog log_{std::nullopt, clock_};
    std::unique_ptr<QuillonTodoApp> app_;
};

void aWindow(benchmark::State& state, bool tray, State ticking) {
    Rig rig(tray, ticking);
    double seconds = 0;
    double cpu = 0;
    long long wakeups = 0;
    int timerWakeups = 0;
    const int layouts = rig.todoLayouts();
    const int redraws = rig.pomodoroRedraws();
    const std::uint64_t pictures = renderedStatusCellCount();
    for (auto _ : state) {
        TimerTurnCounter counter;
        const double cpuBefore = threadCpuSeconds();
        const long long sleepsBefore = threadSleeps();
        Rig::runFor(kWindowSeconds);
        cpu += threadCpuSeconds() - cpuBefore;
        wakeups += threadSleeps() - sleepsBefore;
        timerWakeups += counter.turns();
        seconds += kWindowSeconds;
    }
    const double minutes = seconds / 60;
    state.counters["wakeups"] = double(wakeups) / minutes;
    state.counters["timer_wakeups"] = timerWakeups / minutes;
    state.counters["main_thread_cpu"] = 100 * cpu / seconds;
    state.counters["todo_layouts"] = (rig.todoLayouts() - layouts) / minutes;
    state.counters["pomodoro_redraws"] = (rig.pomodoroRedraws() - redraws) / minutes;
    state.counters["strip_pictures"] = double(renderedStatusCellCount() - pictures) / minutes;
}

void stripIdle(benchmark::State& s) { aWindow(s, false, State::idle); }
void stripTodoTimer(benchmark::State& s) { aWindow(s, false, State::todoTimer); }
void stripPomodoro(benchmark::State& s) { aWindow(s, false, State::pomodoro); }
void stripDueReminder(benchmark::State& s) { aWindow(s, false, State::dueReminder); }
void trayIdle(benchmark::State& s) { aWindow(s, true, State::idle); }
void trayTodoTimer(benchmark::State& s) { aWindow(s, true, State::todoTimer); }
void trayPomodoro(benchmark::State& s) { aWindow(s, true, State::pomodoro); }
void trayDueReminder(benchmark::State& s) { aWindow(s, true, State::dueReminder); }

BENCHMARK(stripIdle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(stripTodoTimer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(stripPomodoro)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(stripDueReminder)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(trayIdle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(trayTodoTimer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(trayPomodoro)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(trayDueReminder)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
