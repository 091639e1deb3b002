// Writes a data folder for run-idle.sh through the app's own storage code:
//   idle_seed <data folder> <to-dos> <mottos> <vertical|horizontal|direct> [running]
// Every to-do has one subtask; with "running" the first one has a running stopwatch.
// The mottos are all displayed, so two or more rotate in the menu bar.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <cstdio>

#include "core/storage/SQLiteRepository.h"
#include "core/todo/TodoSnapshot.h"
#include "mottos/model/MottoSnapshot.h"
#include "mottos/storage/MottoRepository.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Uuid.h"

using namespace quillon;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name is args[0], so the four required arguments make five entries.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: idle_seed <data folder> <to-dos> <mottos> <mode> [running]\n");
        return 2;
    }
    const QString folder = args[1];
    // toInt gives 0 for text that is not a number, which leaves the list empty instead of stopping
    // the program.
    const int todos = args[2].toInt();
    const int mottos = args[3].toInt();
    const bool running = args.size() > 5 && args[5] == QLatin1String("running");
    QDir().mkpath(folder);
    const Date now = Date::fromDateTime(QDateTime::currentDateTimeUtc());

    TodoSnapshot snapshot;
    for (int i = 0; i < todos; ++i) {
        // Dates start an hour before now and rise by one second per to-do, so number 0 is the
        // oldest and number 3600 would fall on now.
        TodoItem item{makeUuid(), QStringLiteral("To-do number %1 with a title of ordinary length").arg(i), {},
                      Date(now.seconds - 3600 + i), {}, {}};
        item.subtasks = {TodoSubitem{makeUuid(), QStringLiteral("first step of %1").arg(i), std::nullopt}};
        snapshot.active.append(item);
    }
    // first() needs a non-empty list, so with zero to-dos nothing is selected and "running" has no
    // effect.
    if (!snapshot.active.isEmpty()) snapshot.selectedID = snapshot.active.first().id;
    if (running && !snapshot.active.isEmpty()) {
        ClockSession session;
        session.id = makeUuid();
        session.itemID = snapshot.active.first().id;
        // The stopwatch counts from the moment of seeding, so it already shows some elapsed time
        // when the data is loaded later.
        session.runStartedAt = now;
        snapshot.session = session;
    }
    SQLiteRepository(folder + QStringLiteral("/tasks.sqlite")).save(snapshot);

    MottoSnapshot motto = MottoSnapshot::initial();
    // Any other word, a misspelt one included, falls through to vertical without a message.
    motto.mode = args[4] == QLatin1String("horizontal") ? MottoDisplayMode::horizontal
                 : args[4] == QLatin1String("direct")   ? MottoDisplayMode::direct
                                                        : MottoDisplayMode::vertical;
    // The shortest interval the model names makes the mottos rotate often, so an idle measurement
    // includes that work.
    motto.interval = MottoSnapshot::kMinimumInterval;
    for (int i = 0; i < mottos; ++i) {
        // Items are added to whatever initial() already holds, and the texts count from 1.
        motto.items.append(MottoItem{makeUuid(), QStringLiteral("Motto %1 says keep going steadily").arg(i + 1),
                                     MottoRegion::displayed, now, std::nullopt});
    }
    MottoRepository(folder + QStringLiteral("/mottos.json")).save(motto);
    return 0;
}
