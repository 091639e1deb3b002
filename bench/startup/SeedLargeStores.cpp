// Writes the stores of a heavy user's data folder through the app's own storage code,
// for run-startup.sh:
//   startup_seed <data folder> todos    5,000 open and 5,000 completed to-dos, each with
//                                        8 subtasks and a reminder, titles of 30 characters
//   startup_seed <data folder> mottos   2,000 mottos of 30 characters (most shown, some
//                                        hidden, some archived)
// Reminders fall due from a day after the seeding on, so none rings during a run.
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

namespace {

constexpr int kOpen = 5000;
constexpr int kCompleted = 5000;
constexpr int kSubtasks = 8;
constexpr int kMottos = 2000;

// Thirty characters: Chinese, Latin and a number, as long as a title may be.
QString title(const char* kind, int number) {
    return QStringLiteral("%1%2 整理季度报告并发给团队审阅 review today").arg(QLatin1String(kind)).arg(number, 5, 10, QLatin1Char('0')).left(30);
}

void seedTodos(const QString& folder, Date now) {
    TodoSnapshot snapshot;
    for (int i = 0; i < kOpen + kCompleted; ++i) {
        const bool open = i < kOpen;
        TodoItem item{makeUuid(), title(open ? "T" : "D", i), {}, Date(now.seconds - 86400.0 * 30 + i), std::nullopt,
                      TodoReminder{makeUuid(), Date(now.seconds + 86400.0 + 60.0 * i)}};
        for (int k = 0; k < kSubtasks; ++k) {
            item.subtasks.append(TodoSubitem{makeUuid(), title("S", i * kSubtasks + k),
                                             k % 3 == 0 ? std::optional<Date>(Date(now.seconds - 3600 + k)) : std::nullopt});
        }
        if (open) {
            snapshot.active.append(std::move(item));
        } else {
            item.completedAt = Date(now.seconds - 60.0 * (i - kOpen));
            snapshot.archived.append(std::move(item));
        }
    }
    snapshot.selectedID = snapshot.active.first().id;
    SQLiteRepository(folder + QStringLiteral("/tasks.sqlite")).save(snapshot);
}

void seedMottos(const QString& folder, Date now) {
    MottoSnapshot motto = MottoSnapshot::initial();
    for (int i = 0; i < kMottos; ++i) {
        MottoItem item{makeUuid(), title("M", i), i % 6 == 1 ? MottoRegion::hidden : MottoRegion::displayed,
                       Date(now.seconds - 86400.0 + i), std::nullopt};
        if (i % 6 == 2) item.archivedAt = Date(now.seconds - 3600.0 + i);
        motto.items.append(std::move(item));
    }
    MottoRepository(folder + QStringLiteral("/mottos.json")).save(motto);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[2] != QLatin1String("todos") && args[2] != QLatin1String("mottos"))) {
        std::fprintf(stderr, "usage: startup_seed <data folder> todos|mottos\n");
        return 2;
    }
    QDir().mkpath(args[1]);
    const Date now = Date::fromDateTime(QDateTime::currentDateTimeUtc());
    if (args[2] == QLatin1String("todos")) seedTodos(args[1], now);
    else seedMottos(args[1], now);
    return 0;
}
