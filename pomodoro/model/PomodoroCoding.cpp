/*
 * Turns the Pomodoro state into JSON text and back. Writing dumps the small fields from a JSON
 * tree, then appends the records to that text directly; toJson parses the finished text again, so
 * there is one written form. Reading bytes decodes the elements of the two lists in callbacks
 * while the parser runs, and decodeState takes the remaining fields from the tree. fromJson uses
 * the same decodeState on a tree that carries its own lists. decodeState must keep its order:
 * values derived for old files come after the fields they are computed from.
 */
#include "pomodoro/model/PomodoroCoding.h"

#include <algorithm>
#include <cmath>

#include "core/errors/EncodingError.h"
#include "core/todo/JsonTextWriter.h"
#include "core/todo/TodoCoding.h"
#include "platform/foundation/JsonDocumentBuilder.h"

namespace quillon::pomodoroCoding {

namespace {

// JSON has no notation for NaN or infinity, so such a value stops the encoding here. `what` serves
// only the message.
Json number(double value, const char* what) {
    if (!std::isfinite(value)) throw EncodingError(std::string("Non-finite number for ") + what);
    return value;
}

Json periodJson(const PomodoroPeriod& period) {
    Json object = Json::object();
    object["start"] = number(period.start.seconds, "start");
    object["end"] = number(period.end.seconds, "end");
    return object;
}

Json periodsJson(const QList<PomodoroPeriod>& periods) {
    Json list = Json::array();
    for (const PomodoroPeriod& period : periods) list.push_back(periodJson(period));
    return list;
}

// An absent optional leaves its key out and decodeDuration turns the missing key back into
// nullopt. A draft that is present but empty is still written, which keeps an open, blank editor
// apart from a closed one.
Json durationJson(const PomodoroDuration& duration) {
    Json object = Json::object();
    object["minutes"] = duration.minutes;
    if (duration.customMinutes) object["customMinutes"] = *duration.customMinutes;
    object["customSelected"] = duration.customSelected;
    if (duration.draft) object["draft"] = json::fromString(*duration.draft);
    if (duration.lastPresetMinutes) object["lastPresetMinutes"] = *duration.lastPresetMinutes;
    return object;
}

// Records are most of the file and are rewritten with every change, so they are
// written straight into the output text instead of through a JSON tree.
constexpr std::size_t kBytesPerRecord = 240;

// The key names must stay those decodePeriod reads. periodJson writes the same two names for the
// focus periods, so a change to one needs all three.
void writePeriod(JsonTextWriter& w, const PomodoroPeriod& period) {
    w.beginObject();
    w.key("start");
    w.date(period.start);
    w.key("end");
    w.date(period.end);
    w.endObject();
}

// Counterpart of decodeRecord: a field added here has to be read there too.
void writeRecord(JsonTextWriter& w, const PomodoroRecord& record) {
    w.beginObject();
    w.key("id");
    w.uuid(record.id);
    w.key("startedAt");
    w.date(record.startedAt);
    w.key("endedAt");
    w.date(record.endedAt);
    w.key("periods");
    w.beginArray();
    for (const PomodoroPeriod& period : record.periods) writePeriod(w, period);
    w.endArray();
    w.key("completed");
    w.boolean(record.completed);
    w.endObject();
}

// Hands back the same reference once the type is checked, so that the callers' loops run only over
// real arrays and never over the members of an object.
const Json& arrayValue(const Json& value, const char* what) {
    if (!value.is_array()) throw DecodingError(DecodingError::Kind::typeMismatch, std::string("Expected an array for ") + what);
    return value;
}

PomodoroPeriod decodePeriod(const Json& object) {
    return {json::dateAt(object, "start"), json::dateAt(object, "end")};
}

QList<PomodoroPeriod> decodePeriods(const Json& value, const char* what) {
    QList<PomodoroPeriod> periods;
    for (const Json& element : arrayValue(value, what)) periods.append(decodePeriod(element));
    return periods;
}

// A missing key gives nullopt instead of a default, which leaves the fallback to the caller, as
// decodeState does for the planned lengths.
std::optional<qint64> optionalInt(const Json& object, const char* key) {
    if (const Json* value = json::optional(object, key)) return json::toInt64(*value, key);
    return std::nullopt;
}

PomodoroDuration decodeDuration(const Json& object) {
    PomodoroDuration duration;
    duration.minutes = json::int64At(object, "minutes");
    duration.customMinutes = optionalInt(object, "customMinutes");
    duration.customSelected = json::boolAt(object, "customSelected");
    if (const Json* draft = json::optional(object, "draft")) duration.draft = json::toString(*draft, "draft");
    duration.lastPresetMinutes = optionalInt(object, "lastPresetMinutes");
    return duration;
}

PomodoroRecord decodeRecord(const Json& object) {
    PomodoroRecord record;
    record.id = json::uuidAt(object, "id");
    record.startedAt = json::dateAt(object, "startedAt");
    record.endedAt = json::dateAt(object, "endedAt");
    record.periods = decodePeriods(json::require(object, "periods"), "periods");
    record.completed = json::boolAt(object, "completed");
    return record;
}

// A selection that is not one of the presets can only have been a custom value.
void migrateCustomValue(PomodoroDuration& duration, PomodoroKind kind) {
    // Example: focus minutes of 40 without the custom flag become customMinutes 40 with the flag
    // set, while 25 stays a preset. The presets differ by kind, so 25 minutes of rest do become
    // custom. The selected minutes themselves never change.
    if (!duration.customSelected && !isPreset(kind, duration.minutes)) {
        duration.customMinutes = duration.minutes;
        duration.customSelected = true;
    }
}

qint64 clampedMinutes(double minutes) {
    // The clamp comes before the cast because converting a double beyond the range of qint64 is
    // undefined. NaN would pass through the clamp, so callers must hand in a finite number. The
    // cast drops any fraction.
    return static_cast<qint64>(std::clamp(minutes, double(PomodoroDuration::kMinimumMinutes),
                                          double(PomodoroDuration::kMaximumMinutes)));
}

// The focus length of the current cycle for files written before it was stored:
// the newest completed focus while resting, the running countdown while focusing.
qint64 derivedFocusMinutes(const PomodoroState& state) {
    // The selected focus length is the answer when neither branch below finds a time.
    double minutes = double(state.focus.minutes);
    std::optional<double> seconds;
    if (state.kind == PomodoroKind::rest) {
        // Takes the first completed record in list order, which is the newest only while the
        // history is kept newest first. Sessions that were stopped early are passed over, since
        // their time says nothing about the planned length.
        const auto completed = std::find_if(state.records.begin(), state.records.end(),
                                            [](const PomodoroRecord& record) { return record.completed; });
        // Sums the running periods, so pauses between them do not lengthen the result.
        if (completed != state.records.end()) seconds = completed->seconds();
    } else if (state.session && state.session->duration) {
        seconds = *state.session->duration;
    }
    // Rounding absorbs small timing differences: 1490 seconds are 24.83 minutes and give 25. A run
    // of 20 seconds rounds to 0, which the clamp raises to 1.
    if (seconds && std::isfinite(*seconds)) minutes = std::round(*seconds / 60.0);
    return clampedMinutes(minutes);
}

// Every key but the last, "records".
Json headJson(const PomodoroState& state) {
    Json root = Json::object();
    // caseName returns a view of a string literal, so data() is null-terminated and can be taken
    // as a C string.
    root["kind"] = caseName(state.kind).data();
    if (state.session) root["session"] = clockSessionJson(*state.session);
    root["focus"] = durationJson(state.focus);
    root["rest"] = durationJson(state.rest);
    root["hasSelections"] = state.hasSelections;
    root["plannedFocusMinutes"] = state.plannedFocusMinutes;
    root["plannedRestMinutes"] = state.plannedRestMinutes;
    if (state.focusStartedAt) root["focusStartedAt"] = number(state.focusStartedAt->seconds, "focusStartedAt");
    // Written even when empty: decodeState takes a missing key as the mark of an old file and
    // would rebuild the focus stretches from the session.
    root["focusPeriods"] = periodsJson(state.focusPeriods);
    return root;
}

}  // namespace

QByteArray encode(const PomodoroState& state) {
    const QByteArray head = json::dump(headJson(state));
    std::string text;
    // The 16 covers the 13 characters gained around the records. The size per record is an
    // estimate; records with many periods merely make the string grow.
    text.reserve(std::size_t(head.size()) + 16 + std::size_t(state.records.size()) * kBytesPerRecord);
    // The head is a non-empty object: its closing brace makes way for the records.
    text.append(head.constData(), std::size_t(head.size()) - 1);
    text.append(",\"records\":");
    JsonTextWriter writer(text);
    writer.beginArray();
    for (const PomodoroRecord& record : state.records) writeRecord(writer, record);
    writer.endArray();
    text.push_back('}');
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Costs a full write and a full parse, and lets the EncodingError of encode through. Text that
// fails to parse gives an empty object, not an error.
Json toJson(const PomodoroState& state) {
    auto parsed = json::parse(encode(state));
    return parsed ? std::move(*parsed) : Json::object();
}

namespace {

// The two lists of a document, when they were decoded as they were read.
struct StreamedLists {
    // Filled in document order by the callbacks in decode, then copied into the state by
    // decodeState.
    QList<PomodoroPeriod> focusPeriods;
    QList<PomodoroRecord> records;
};

// `streamed` is null when the tree holds the list elements itself. A missing optional key leaves
// the member's default in place.
PomodoroState decodeState(const Json& root, Date now, const StreamedLists* streamed) {
    PomodoroState state;
    if (const Json* kind = json::optional(root, "kind")) {
        const QString name = json::toString(*kind, "kind");
        const auto parsed = pomodoroKindNamed(name.toStdString());
        if (!parsed) json::corrupt("Cannot initialize PomodoroKind from invalid String value " + name.toStdString());
        state.kind = *parsed;
    }
    if (const Json* session = json::optional(root, "session")) state.session = decodeClockSession(*session);
    if (const Json* focus = json::optional(root, "focus")) state.focus = decodeDuration(*focus);
    if (const Json* rest = json::optional(root, "rest")) state.rest = decodeDuration(*rest);

    // Needs both durations decoded first, and each call needs its own kind, because that selects
    // the presets to compare with.
    migrateCustomValue(state.focus, PomodoroKind::focus);
    migrateCustomValue(state.rest, PomodoroKind::rest);

    if (const Json* value = json::optional(root, "hasSelections")) state.hasSelections = json::toBool(*value, "hasSelections");
    state.plannedRestMinutes = optionalInt(root, "plannedRestMinutes").value_or(state.rest.minutes);
    if (const Json* value = json::optional(root, "focusStartedAt")) state.focusStartedAt = json::toDate(*value, "focusStartedAt");
    if (const Json* value = json::optional(root, "focusPeriods")) {
        // Runs for streamed input as well: it rejects a value that is not an array before the
        // streamed elements take its place. The records below follow the same pattern.
        state.focusPeriods = decodePeriods(*value, "focusPeriods");
        if (streamed) state.focusPeriods = streamed->focusPeriods;
    }
    if (const Json* value = json::optional(root, "records")) {
        for (const Json& element : arrayValue(*value, "records")) state.records.append(decodeRecord(element));
        if (streamed) state.records = streamed->records;
    }

    const auto plannedFocus = optionalInt(root, "plannedFocusMinutes");
    // Has to follow the decoding of kind, session, focus and records, all of which
    // derivedFocusMinutes reads. A stored value is taken unclamped; PomodoroState::validate checks
    // its range.
    state.plannedFocusMinutes = plannedFocus ? *plannedFocus : derivedFocusMinutes(state);

    // Files from before the focus stretches were stored: the session's time so far
    // becomes one stretch ending where the current run began.
    if (state.kind == PomodoroKind::focus && state.session && !root.contains("focusPeriods")) {
        // Example: a run that began at 1000 with 300 seconds elapsed before it gives a focus start
        // of 700 and one stretch from 700 to 1000. With nothing elapsed the focus starts at 1000
        // and no stretch is added. The current run is left out because it has not ended yet.
        const Date runStart = state.session->runStartedAt.value_or(now);
        const Date started = runStart.addingSeconds(-state.session->elapsedBeforeRun);
        state.focusStartedAt = started;
        if (state.session->elapsedBeforeRun > 0) state.focusPeriods = {PomodoroPeriod{started, runStart}};
    }
    return state;
}

}  // namespace

PomodoroState fromJson(const Json& root, Date now) { return decodeState(root, now, nullptr); }

PomodoroState decode(const QByteArray& bytes, Date now) {
    // The two lists are decoded element by element as they are read, so the file never
    // costs a document of them; past the budget the rest reads as damaged, whatever it
    // holds in members nobody reads.
    StreamedLists streamed;
    json::BuildPlan plan;
    // These are the ten keys decodeState looks up. A new field needs its name here as well as in
    // headJson and decodeState.
    plan.keptMembers = {"kind",          "session",           "focus",          "rest",         "hasSelections",
                        "plannedFocusMinutes", "plannedRestMinutes", "focusStartedAt", "focusPeriods", "records"};
    plan.objectAtTop = true;
    // A second list of the same name could add its elements to those already collected in
    // `streamed`.
    plan.refuseRepeatedNames = true;
    plan.budget = {kMostValuesRead, kMostTextBytesRead};
    plan.streamedLists.push_back(json::StreamedList{{"focusPeriods"},
                                                    [&streamed](Json&& element) {
                                                        // Both callbacks hold `streamed` by reference, so it
                                                        // must outlive the parse.
                                                        streamed.focusPeriods.append(decodePeriod(element));
                                                        return true;
                                                    },
                                                    {kMostValuesReadPerPeriod, kMostTextBytesReadPerPeriod}});
    plan.streamedLists.push_back(json::StreamedList{{"records"},
                                                    [&streamed](Json&& element) {
                                                        streamed.records.append(decodeRecord(element));
                                                        return true;
                                                    },
                                                    {kMostValuesReadPerRecord, kMostTextBytesReadPerRecord}});
    const auto parsed = json::parsePlanned(bytes, plan);
    if (!parsed) json::corrupt("The given data was not valid JSON.");
    return decodeState(*parsed, now, &streamed);
}

}  // namespace quillon::pomodoroCoding
