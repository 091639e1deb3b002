/*
 * Flattens timer, to-do and store state into string maps for log records. The to-do map starts
 * from the timer map and adds its counts, and transition() compares two finished maps by key, so
 * it works for any of them.
 */
#include "core/log/DiagnosticFields.h"

#include <algorithm>

#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Uuid.h"

namespace quillon::DiagnosticFields {

namespace {

QString seconds(double value) { return QString::fromStdString(shortestDecimal(value)); }
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

LogFields timer(const std::optional<ClockSession>& session, Date now) {
    if (!session) return {{QStringLiteral("timer"), QStringLiteral("idle")}};

    const double elapsed = session->elapsed(now);
    LogFields fields{
        {QStringLiteral("timer"), caseName(session->phase)},
        {QStringLiteral("mode"), session->mode == ClockMode::countdown ? QStringLiteral("countdown") : QStringLiteral("stopwatch")},
        {QStringLiteral("item"), uuidString(session->itemID)},
        {QStringLiteral("elapsed_seconds"), seconds(elapsed)},
    };
    // Without a duration these fields are left out. With a duration of 1500 and 500 elapsed, 1000
    // remain; a session past its duration reports 0, not a negative number.
    if (const auto duration = session->duration) {
        fields[QStringLiteral("duration_seconds")] = seconds(*duration);
        fields[QStringLiteral("remaining_seconds")] = seconds(std::max(*duration - elapsed, 0.0));
        if (const auto started = session->runStartedAt) {
            // Counted from the start of the run, not from now, so the deadline stays the same
            // while a run goes on. With 1500 in total and 300 used before the run, it is 1200
            // seconds after the start.
            const double left = std::max(*duration - session->elapsedBeforeRun, 0.0);
            fields[QStringLiteral("deadline")] = iso8601WithFraction(started->addingSeconds(left));
        }
    }
    return fields;
}

LogFields todo(const TodoSnapshot& snapshot, Date now) {
    LogFields fields = timer(snapshot.session, now);
    qsizetype subtasks = 0;
    // Pointers let the loop visit both lists without copying them.
    for (const auto* list : {&snapshot.active, &snapshot.archived}) {
        for (const TodoItem& item : *list) subtasks += item.subtasks.size();
    }
    fields[QStringLiteral("active_count")] = QString::number(snapshot.active.size());
    fields[QStringLiteral("completed_count")] = QString::number(snapshot.archived.size());
    fields[QStringLiteral("subtask_count")] = QString::number(subtasks);
    fields[QStringLiteral("selected")] = snapshot.selectedID ? uuidString(*snapshot.selectedID) : QStringLiteral("none");
    fields[QStringLiteral("menu_entry_only")] = flag(snapshot.menuBarEntry == true);
    return fields;
}

// For example, {timer: running, item: X} followed by {timer: idle} gives timer idle,
// previous_timer running and previous_item X. Keys that are new in the later map get no previous_
// entry.
LogFields transition(const LogFields& before, const LogFields& after) {
    LogFields fields = after;
    for (const auto& [key, value] : before) {
        const auto current = after.find(key);
        if (current != after.end() && current->second == value) continue;
        fields[QStringLiteral("previous_") + key] = value;
    }
    return fields;
}

LogFields storeStatus(bool writable, const std::optional<QString>& loadError,
                      const std::optional<QString>& lastWriteError) {
    const QString flag = writable ? QStringLiteral("true") : QStringLiteral("false");
    return {
        {QStringLiteral("loaded"), flag},
        {QStringLiteral("writable"), flag},
        {QStringLiteral("load_error"), loadError.value_or(QStringLiteral("none"))},
        {QStringLiteral("last_write_error"), lastWriteError.value_or(QStringLiteral("none"))},
        {QStringLiteral("schema"), QStringLiteral("1")},
    };
}

}  // namespace quillon::DiagnosticFields
