// The shell's status items on the real strip, to look at and drive by hand: the
// default preferences applied, the to-do item ticking every second with a running
// stopwatch, clicks opening and closing a pretend panel (which freezes the widths),
// and a Ctrl-drag saved as the new module order and applied again. Prints what the
// items report, e.g.
//   xvfb-run -a -s "-screen 0 1280x800x24" menubar_status_harness --seconds 8 --screenshot /tmp/items.png
// Options: --seconds N (default: until closed), --screenshot PATH (after 1.5 s),
// --hide MODULE (a module's case name, repeatable), --dark.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/menubar/strip/StripStatusBar.h"
#include "shell/menubar/MenuBarStatusItems.h"

using namespace quillon;

namespace {

// Flushes after each line: stdout into a pipe or file is block-buffered, so without it the lines
// would arrive late, or be lost if the harness is killed.
void say(const QString& text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// A plain 18 px glyph per module, black on transparent (a template).
StatusImage glyph(SettingsModule module) {
    // 36 pixels at a ratio of 2 make an 18 by 18 drawing area. The ratio has to be set before the
    // painter opens on the image, since the coordinates below are in those 18 units. The fill is
    // needed because a new QImage holds uninitialised pixels.
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.6));
    switch (module) {
    case SettingsModule::todo: painter.drawEllipse(QRectF(3, 3, 12, 12)); break;
    case SettingsModule::pomodoro: painter.drawEllipse(QRectF(3, 4, 12, 11)); painter.drawLine(9, 4, 9, 2); break;
    case SettingsModule::motto: painter.drawRect(QRectF(3, 5, 12, 8)); break;
    case SettingsModule::quickLaunch: painter.drawLine(4, 14, 14, 4); painter.drawLine(9, 4, 14, 4); break;
    // Also draws the app's own icon, which is asked for below as the general module.
    default: painter.drawRoundedRect(QRectF(2, 4, 14, 10), 2, 2); break;
    }
    return StatusImage{image, true};
}

QString orderText(const std::vector<SettingsModule>& order) {
    QStringList names;
    for (SettingsModule module : order) names.append(caseName(module));
    return names.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    StripStatusBar bar(StripOptions{QString()});
    if (arguments.contains(QStringLiteral("--dark"))) bar.setAppearance(BarAppearance::dark);

    Preferences preferences;
    for (qsizetype index = arguments.indexOf(QStringLiteral("--hide")); index >= 0 && index + 1 < arguments.size();
         index = arguments.indexOf(QStringLiteral("--hide"), index + 1)) {
        if (const std::optional<SettingsModule> module = settingsModuleNamed(arguments[index + 1])) {
            preferences.hiddenModules.insert(*module);
        }
    }

    MenuBarArtwork artwork;
    artwork.moduleIcon = glyph;
    artwork.appIcon = glyph(SettingsModule::general);

    // The actions are needed to construct the status items, yet they call back into them, so they
    // go through this pointer. It is null until just after the construction; no action that uses
    // it may run earlier.
    MenuBarStatusItems* items = nullptr;
    std::optional<SettingsModule> openPanel;
    MenuBarStatusActions actions;
    actions.toggle = [&](SettingsModule module) {
        if (openPanel == module) {
            say(QStringLiteral("panel closed: ") + caseName(module));
            openPanel.reset();
            items->menuBar().slot(module)->button()->setHighlighted(false);
            items->unlockWidths();
            return;
        }
        if (openPanel) items->menuBar().slot(*openPanel)->button()->setHighlighted(false);
        items->lockWidths();
        openPanel = module;
        items->menuBar().slot(module)->button()->setHighlighted(true);
        say(QStringLiteral("panel opened: ") + caseName(module));
    };
    actions.openSettings = [] { say(QStringLiteral("settings opened")); };
    // The order is copied into the preferences before the timer is set, so the later apply does
    // not depend on the caller's reference. Applying on the next pass of the loop lets this
    // callback return first, instead of changing the items while their caller is still running.
    actions.saveModuleOrder = [&](const std::vector<SettingsModule>& order) {
        say(QStringLiteral("saved order: ") + orderText(order));
        preferences.moduleOrder = order;
        QTimer::singleShot(0, &application, [&] { items->apply(preferences, false); });
        return true;
    };
    actions.closeAllPanels = [] { say(QStringLiteral("close all panels")); };
    actions.closePanel = [](SettingsModule module) { say(QStringLiteral("close panel ") + caseName(module)); };
    auto diagnostics = [](const QString& module, const QString& event, const LogFields& fields) {
        QString line = event + QStringLiteral(" ") + module;
        for (const auto& [key, value] : fields) line += QStringLiteral(" ") + key + QStringLiteral("=") + value;
        say(line);
    };
    MenuBarStatusItems statusItems(bar, artwork, actions, SystemClock::shared(), QtTimerSource::shared(), diagnostics);
    items = &statusItems;

    TodoItem todo;
    todo.id = QUuid::createUuid();
    todo.title = QStringLiteral("Write the quarterly report");
    TodoSnapshot snapshot;
    snapshot.active = {todo};
    snapshot.selectedID = todo.id;
    ClockSession session;
    session.id = QUuid::createUuid();
    session.itemID = todo.id;
    // Starts at 59 min 50 s, so the running time passes a full hour about ten seconds in; a run
    // with --seconds 8 ends before that.
    session.runStartedAt = SystemClock::shared().now().addingSeconds(-3590);
    snapshot.session = session;

    // The snapshot stays the same from tick to tick; only the current time passed with it moves
    // the stopwatch on.
    auto tick = [&] { statusItems.updateTodo(TodoStatusInput{snapshot, SystemClock::shared().now(), {}, {}}); };
    // The first preferences value arrives on a later pass of the loop, as in the app.
    QTimer::singleShot(0, &application, [&] {
        statusItems.apply(preferences, false);
        tick();
    });
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, tick);
    // The first timeout comes after a full second, which is why the start-up callback above also
    // ticks once itself.
    clock.start(1000);

    // Late enough for the preferences to be applied and the clock to have ticked. With --seconds
    // below 1.5 the harness quits before this report and the screenshot.
    QTimer::singleShot(1500, &application, [&] {
        for (MenuBarSlot* slot : statusItems.menuBar().orderedSlots()) {
            const std::optional<QRectF> frame = slot->screenFrame();
            // The four texts go in through one arg call, which fills them in a single pass, so a
            // percent sign in a shown title is not taken for a placeholder. Only the to-do slot
            // reports its text; the others print an empty one.
            say(QStringLiteral("%1 %2 anchor=%3 shows=\"%4\"")
                    .arg(slot->name(), frame ? QStringLiteral("{%1, %2, %3, %4}")
                                                   .arg(frame->x())
                                                   .arg(frame->y())
                                                   .arg(frame->width())
                                                   .arg(frame->height())
                                             : QStringLiteral("none"),
                         slot->menuBarAnchorRejection().value_or(QStringLiteral("ok")),
                         slot == statusItems.menuBar().slot(SettingsModule::todo)
                             ? statusItems.titles().shownText(SettingsModule::todo).value_or(QString())
                             : QString()));
        }
        const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
        if (shot >= 0 && shot + 1 < arguments.size()) {
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            // The grab is measured in device pixels, so the bar's thickness is multiplied by the
            // pixel ratio. On a 1280 px wide screen this takes the right half, x 640 to 1279, and
            // saves it 1920 px wide; the fast transformation keeps the enlarged pixels
            // sharp-edged.
            const QRect band(screen.width() / 2, 0, screen.width() / 2, int(bar.thickness() * screen.devicePixelRatio()));
            screen.copy(band).scaled(band.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation).save(arguments[shot + 1]);
        }
    });
    const qsizetype seconds = arguments.indexOf(QStringLiteral("--seconds"));
    if (seconds >= 0 && seconds + 1 < arguments.size()) {
        // Fractions work: 2.5 gives 2500 ms. Text that is not a number converts to 0 and quits as
        // soon as the loop runs.
        QTimer::singleShot(int(arguments[seconds + 1].toDouble() * 1000), &application, [&] {
            statusItems.remove();
            application.quit();
        });
    }
    // The callbacks hold references to locals of main, which stay alive as long as this call runs.
    return application.exec();
}
