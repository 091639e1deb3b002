/*
 * Turns the live stores into one plain value of text maps, and converts that value to and from
 * JSON. capture asks each store for its status first and reads its content only if the status says
 * it is loaded; otherwise the module is marked unknown. The status itself goes to the storage map,
 * so the archive still shows why a module has no figures. toJson and fromJson mirror each other
 * key by key and must change together.
 */
#include "diagnostics/DiagnosticSnapshot.h"

#include <QFileInfo>

#include "core/log/DiagnosticFields.h"
#include "core/store/AppStore.h"
#include "mottos/store/MottoDiagnosticFields.h"
#include "mottos/store/MottoStore.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Uuid.h"
#include "pomodoro/log/PomodoroDiagnosticFields.h"
#include "pomodoro/readouts/DayCalendar.h"
#include "pomodoro/readouts/PomodoroReadouts.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/PreferencesDiagnosticFields.h"
#include "preferences/PreferencesStore.h"
#include "reminders/system/SystemIntegration.h"

namespace quillon {
namespace {

const QString kTrue = QStringLiteral("true");

QString flag(bool value) { return value ? kTrue : QStringLiteral("false"); }

// Only the exact text "true" counts; a missing key, "false" and "unknown" all mean not loaded.
bool loaded(const LogFields& status) {
    const auto found = status.find(QStringLiteral("loaded"));
    return found != status.end() && found->second == kTrue;
}

// Placeholders for figures that can't be known, so that an absent or unloaded store doesn't read
// as an empty one with zero counts.
const LogFields kUnknownState = {{"status", "unknown"}};
const LogFields kUnknownStorage = {{"loaded", "unknown"}};

Json textObject(const LogFields& fields) {
    Json object = Json::object();
    for (const auto& [key, value] : fields) object[json::utf8(key)] = json::utf8(value);
    return object;
}

Json nestedObject(const std::map<QString, LogFields>& maps) {
    Json object = Json::object();
    for (const auto& [key, fields] : maps) object[json::utf8(key)] = textObject(fields);
    return object;
}

// `what` names the field in the error message, as in "settings is not an object".
LogFields textMap(const Json& object, const char* what) {
    if (!object.is_object()) throw DecodingError(DecodingError::Kind::typeMismatch, std::string(what) + " is not an object");
    LogFields fields;
    for (const auto& [key, value] : object.items()) fields[json::text(key)] = json::toString(value, what);
    return fields;
}

std::map<QString, LogFields> nestedMap(const Json& object, const char* what) {
    if (!object.is_object()) throw DecodingError(DecodingError::Kind::typeMismatch, std::string(what) + " is not an object");
    std::map<QString, LogFields> maps;
    for (const auto& [key, value] : object.items()) maps[json::text(key)] = textMap(value, what);
    return maps;
}

}  // namespace

DiagnosticSnapshot DiagnosticSnapshot::capture(const AppStore* todo, const PomodoroStore* pomodoro,
                                               const MottoStore& motto, const PreferencesStore& preferences,
                                               const SystemIntegration* system,
                                               const std::map<QString, LogFields>& panels,
                                               const DiagnosticEnvironment& environment, Date now) {
    DiagnosticSnapshot snapshot;
    snapshot.environment = environment.fields(now);

    // Kept in a variable because it is used twice: to say where the settings came from and,
    // further down, as the status of preferences.json.
    const LogFields preferencesStatus = preferences.diagnosticStatus();
    snapshot.settings = DiagnosticFields::preferences(preferences.value());
    // The settings are written even if the file wasn't loaded, since the store then still has
    // values in memory; this key tells the two cases apart.
    snapshot.settings[QStringLiteral("settings_source")] =
        loaded(preferencesStatus) ? QStringLiteral("loaded_settings") : QStringLiteral("in_memory_defaults");
    // Written as the enum's number. Without a system integration it reads as notDetermined, and
    // launch at login below reads as "false", so neither value shows that the integration was
    // absent.
    snapshot.settings[QStringLiteral("notification_authorization")] =
        QString::number(system ? int(system->notificationStatus()) : int(AuthorizationStatus::notDetermined));
    snapshot.settings[QStringLiteral("launch_at_login_enabled")] = flag(system && system->launchAtLogin());
    snapshot.settings[QStringLiteral("effective_english")] = flag(preferences.isEnglish());
    snapshot.settings[QStringLiteral("bundled_application")] = flag(environment.bundled);

    // Empty when there is no store. The optional lets the state below and the storage entry
    // further down choose their placeholders separately: a store that exists but isn't loaded has
    // an unknown state, yet keeps its real status in storage.
    const std::optional<LogFields> todoStatus = todo ? std::optional(todo->diagnosticStatus()) : std::nullopt;
    snapshot.state[QStringLiteral("todo")] =
        todoStatus && loaded(*todoStatus) ? DiagnosticFields::todo(todo->snapshot(), now) : kUnknownState;

    const std::optional<LogFields> pomodoroStatus =
        pomodoro ? std::optional(pomodoro->diagnosticStatus()) : std::nullopt;
    if (pomodoroStatus && loaded(*pomodoroStatus)) {
        // The day's figures of the day `now` falls on, like every other field here.
        const PomodoroState& state = pomodoro->state();
        const DayCalendar calendar;
        LogFields fields = DiagnosticFields::pomodoro(state, now);
        // These two figures aren't part of DiagnosticFields::pomodoro's arguments: they need a
        // calendar to decide where the day begins. Both use the same state, time and calendar, so
        // they speak of the same day.
        fields[QStringLiteral("today_seconds")] =
            QString::fromStdString(shortestDecimal(PomodoroReadouts::todaySeconds(state, now, calendar)));
        fields[QStringLiteral("today_completions")] =
            QString::number(PomodoroReadouts::todayCompletions(state, now, calendar));
        snapshot.state[QStringLiteral("pomodoro")] = fields;
    } else {
        snapshot.state[QStringLiteral("pomodoro")] = kUnknownState;
    }

    const LogFields mottoStatus = motto.diagnosticStatus();
    if (loaded(mottoStatus)) {
        LogFields fields = DiagnosticFields::motto(motto.snapshot());
        // The current motto is given by its identifier, not its text; "none" means that no motto
        // is current.
        fields[QStringLiteral("current")] = motto.currentID() ? uuidString(*motto.currentID()) : QStringLiteral("none");
        snapshot.state[QStringLiteral("motto")] = fields;
    } else {
        snapshot.state[QStringLiteral("motto")] = kUnknownState;
    }
    for (const auto& [module, fields] : panels) snapshot.state[QStringLiteral("panel_") + module] = fields;

    // The keys are data-file names because the exporter adds each file's metadata to the entry of
    // the same name.
    snapshot.storage[QStringLiteral("preferences.json")] = preferencesStatus;
    snapshot.storage[QStringLiteral("mottos.json")] = mottoStatus;
    snapshot.storage[QStringLiteral("tasks.sqlite")] = todoStatus.value_or(kUnknownStorage);
    snapshot.storage[QStringLiteral("pomodoro.json")] = pomodoroStatus.value_or(kUnknownStorage);

    // From the same `now` as the figures above, so the stamp and the content agree.
    snapshot.capturedAt = iso8601WithFraction(now);
    return snapshot;
}

Json DiagnosticSnapshot::toJson() const {
    Json object = Json::object();
    object["capturedAt"] = json::utf8(capturedAt);
    object["environment"] = textObject(environment);
    object["settings"] = textObject(settings);
    object["state"] = nestedObject(state);
    object["storage"] = nestedObject(storage);
    return object;
}

DiagnosticSnapshot DiagnosticSnapshot::fromJson(const Json& object) {
    // Checked before any lookup, so null, an array or a plain value fails with a clear message.
    // Further keys in the object are ignored.
    if (!object.is_object()) throw DecodingError(DecodingError::Kind::typeMismatch, "snapshot is not an object");
    DiagnosticSnapshot snapshot;
    snapshot.capturedAt = json::toString(json::require(object, "capturedAt"), "capturedAt");
    snapshot.environment = textMap(json::require(object, "environment"), "environment");
    snapshot.settings = textMap(json::require(object, "settings"), "settings");
    snapshot.state = nestedMap(json::require(object, "state"), "state");
    snapshot.storage = nestedMap(json::require(object, "storage"), "storage");
    return snapshot;
}

}  // namespace quillon
