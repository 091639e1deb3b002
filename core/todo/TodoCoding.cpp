/*
 * Turns the to-do model into JSON text and back by two different routes. Writing a snapshot walks
 * the model and sends each member straight to a JsonTextWriter, so the order of calls is the order
 * of keys in the text. Reading one goes through json::parsePlanned, which hands over subtasks and
 * to-dos one by one to callbacks that fill the lists. The selection, session and menu bar entry
 * are then taken from the root it returns. A failure throws, so the caller never receives a
 * half-filled snapshot.
 */
#include "core/todo/TodoCoding.h"

#include <utility>

#include "core/errors/EncodingError.h"
#include "platform/foundation/JsonDocumentBuilder.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

// Rough size of one stored item, so the buffer rarely grows while writing.
constexpr qsizetype kBytesPerItem = 320;

void writeSubitem(JsonTextWriter& w, const TodoSubitem& subitem) {
    w.beginObject();
    w.key("id");
    w.uuid(subitem.id);
    w.key("title");
    w.string(subitem.title);
    if (subitem.completedAt) {
        w.key("completedAt");
        w.date(*subitem.completedAt);
    }
    w.endObject();
}

void writeReminder(JsonTextWriter& w, const TodoReminder& reminder) {
    w.beginObject();
    w.key("revision");
    w.uuid(reminder.revision);
    w.key("date");
    w.date(reminder.date);
    w.endObject();
}

void writeItem(JsonTextWriter& w, const TodoItem& item) {
    w.beginObject();
    w.key("id");
    w.uuid(item.id);
    w.key("title");
    w.string(item.title);
    // Written even for a to-do without subtasks, because readItem refuses one that lacks the key.
    w.key("subtasks");
    w.beginArray();
    for (const TodoSubitem& subitem : item.subtasks) writeSubitem(w, subitem);
    w.endArray();
    w.key("createdAt");
    w.date(item.createdAt);
    if (item.completedAt) {
        w.key("completedAt");
        w.date(*item.completedAt);
    }
    if (item.reminder) {
        w.key("reminder");
        writeReminder(w, *item.reminder);
    }
    w.endObject();
}

void writeItems(JsonTextWriter& w, const QList<TodoItem>& items) {
    w.beginArray();
    for (const TodoItem& item : items) writeItem(w, item);
    w.endArray();
}

// Also called for its check alone, with the result dropped, by readItem and decodeSnapshot.
const Json& arrayAt(const Json& object, const char* key) {
    const Json& value = json::require(object, key);
    if (!value.is_array()) throw DecodingError(DecodingError::Kind::typeMismatch, std::string("Expected an array for ") + key);
    return value;
}

// Only a missing value gives nullopt. One that is present still has to convert, so a malformed
// date is an error and is not taken for an absent one.
std::optional<Date> optionalDate(const Json& object, const char* key) {
    const Json* value = json::optional(object, key);
    return value ? std::optional<Date>(json::toDate(*value, key)) : std::nullopt;
}

std::optional<QUuid> optionalUuid(const Json& object, const char* key) {
    const Json* value = json::optional(object, key);
    return value ? std::optional<QUuid>(json::toUuid(*value, key)) : std::nullopt;
}

std::optional<bool> optionalBool(const Json& object, const char* key) {
    const Json* value = json::optional(object, key);
    return value ? std::optional<bool>(json::toBool(*value, key)) : std::nullopt;
}

// Testing the type first gives a DecodingError that names the key, instead of leaving a wrong type
// to get_ref.
const std::string& stringRef(const Json& object, const char* key) {
    const Json& value = json::require(object, key);
    if (!value.is_string()) throw DecodingError(DecodingError::Kind::typeMismatch, std::string("Expected a string for ") + key);
    return value.get_ref<const std::string&>();
}

TodoSubitem readSubitem(const Json& object) {
    TodoSubitem subitem;
    subitem.id = json::uuidAt(object, "id");
    subitem.title = json::stringAt(object, "title");
    subitem.completedAt = optionalDate(object, "completedAt");
    return subitem;
}

TodoReminder readReminder(const Json& object) {
    return TodoReminder{json::uuidAt(object, "revision"), json::dateAt(object, "date")};
}

// A to-do whose subtasks were read one by one into `subtasks` (its own "subtasks" is the
// empty array they were taken from).
TodoItem readItem(const Json& object, QList<TodoSubitem>&& subtasks) {
    TodoItem item;
    item.id = json::uuidAt(object, "id");
    item.title = json::stringAt(object, "title");
    // Called for the check alone: without it, a to-do with no "subtasks" key would read as one
    // with an empty list.
    arrayAt(object, "subtasks");
    item.subtasks = std::move(subtasks);
    item.createdAt = json::dateAt(object, "createdAt");
    item.completedAt = optionalDate(object, "completedAt");
    if (const Json* reminder = json::optional(object, "reminder")) item.reminder = readReminder(*reminder);
    return item;
}

}  // namespace

// Takes a writer and not a buffer, so that a session can be placed inside a larger object, as
// encodeSnapshot does after its "session" key.
void writeClockSession(JsonTextWriter& w, const ClockSession& session) {
    w.beginObject();
    w.key("id");
    w.uuid(session.id);
    w.key("itemID");
    w.uuid(session.itemID);
    w.key("mode");
    w.string(caseName(session.mode));
    w.key("phase");
    w.string(caseName(session.phase));
    w.key("elapsedBeforeRun");
    w.number(session.elapsedBeforeRun);
    if (session.runStartedAt) {
        w.key("runStartedAt");
        w.date(*session.runStartedAt);
    }
    if (session.duration) {
        w.key("duration");
        w.number(*session.duration);
    }
    if (session.previousSelectedID) {
        w.key("previousSelectedID");
        w.uuid(*session.previousSelectedID);
    }
    if (session.previousMenuBarEntry) {
        w.key("previousMenuBarEntry");
        w.boolean(*session.previousMenuBarEntry);
    }
    w.endObject();
}

// Builds the tree by writing the text and parsing it again, which leaves writeClockSession as the
// single definition of the stored form. A non-finite number throws in the writer, before the
// parse.
Json clockSessionJson(const ClockSession& session) {
    // Must outlive the parse below, since fromRawData wraps these bytes without copying them.
    std::string text;
    JsonTextWriter writer(text);
    writeClockSession(writer, session);
    // Through the one bounded reader, like every other parse; the writer's own text always reads.
    std::optional<Json> parsed = json::parse(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    if (!parsed) throw EncodingError("The clock session's text does not read back as JSON");
    return std::move(*parsed);
}

ClockSession decodeClockSession(const Json& object) {
    ClockSession session;
    const std::optional<QUuid> id = optionalUuid(object, "id");
    // The new id is made on each read, so decoding the same text twice gives two sessions that do
    // not compare equal.
    session.id = id ? *id : makeUuid();
    session.itemID = json::uuidAt(object, "itemID");
    const std::string& mode = stringRef(object, "mode");
    const auto parsedMode = clockModeNamed(mode);
    // json::corrupt has to leave by throwing, as the next line dereferences `parsedMode` without
    // another test.
    if (!parsedMode) json::corrupt("Cannot initialize ClockMode from invalid String value " + mode);
    session.mode = *parsedMode;
    const std::string& phase = stringRef(object, "phase");
    const auto parsedPhase = clockPhaseNamed(phase);
    if (!parsedPhase) json::corrupt("Cannot initialize ClockPhase from invalid String value " + phase);
    session.phase = *parsedPhase;
    session.elapsedBeforeRun = json::doubleAt(object, "elapsedBeforeRun");
    session.runStartedAt = optionalDate(object, "runStartedAt");
    // A countdown without a duration is accepted here; ClockSession::displayedSeconds then counts
    // its length as 0.
    if (const Json* duration = json::optional(object, "duration")) session.duration = json::toDouble(*duration, "duration");
    session.previousSelectedID = optionalUuid(object, "previousSelectedID");
    session.previousMenuBarEntry = optionalBool(object, "previousMenuBarEntry");
    return session;
}

QByteArray encodeSnapshot(const TodoSnapshot& snapshot) {
    std::string text;
    encodeSnapshot(snapshot, text);
    // Copies the bytes, because the local string is gone after the return.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void encodeSnapshot(const TodoSnapshot& snapshot, std::string& text) {
    text.clear();
    // Three open and two archived to-dos reserve 64 + 5 * 320 = 1664 bytes. This is only an
    // estimate: long titles simply make the string grow.
    text.reserve(static_cast<std::size_t>(64 + (snapshot.active.size() + snapshot.archived.size()) * kBytesPerItem));
    JsonTextWriter w(text);
    w.beginObject();
    // Both lists are written even when empty, since decodeSnapshot requires the two keys.
    w.key("active");
    writeItems(w, snapshot.active);
    w.key("archived");
    writeItems(w, snapshot.archived);
    if (snapshot.selectedID) {
        w.key("selectedID");
        w.uuid(*snapshot.selectedID);
    }
    if (snapshot.session) {
        w.key("session");
        writeClockSession(w, *snapshot.session);
    }
    if (snapshot.menuBarEntry) {
        w.key("menuBarEntry");
        w.boolean(*snapshot.menuBarEntry);
    }
    w.endObject();
}

TodoSnapshot decodeSnapshot(const QByteArray& bytes) {
    // The to-dos and their subtasks are decoded one by one as they are read, so the
    // payload never costs a document of them; other members are read but never built;
    // past a budget the rest reads as damaged, whatever it holds. Names are refused when
    // written twice in one object: no writer of ours does, and a list named twice would
    // read as the two joined.
    TodoSnapshot snapshot;
    // Shared by the callbacks below: the subtask callback appends to it, and the to-do callback
    // empties it. It works only because a to-do's subtasks are delivered before the to-do itself.
    QList<TodoSubitem> subtasks;  // those of the to-do being read
    // The returned callback holds references to the target list and to `subtasks`, both local to
    // this call, so the plan must not be used after decodeSnapshot returns.
    const auto itemsInto = [&subtasks](QList<TodoItem>& items) {
        return [&items, &subtasks](Json&& element) {
            // The exchange hands over what was gathered and leaves an empty list for the next
            // to-do. If A has two subtasks and B none, A takes the two and B gets an empty list;
            // without the reset, A's subtasks could turn up in B.
            items.append(readItem(element, std::exchange(subtasks, {})));
            return true;
        };
    };
    // Nested in both item lists below, so open and archived to-dos read their subtasks in the same
    // way. The number of values is limited per subtask, while the text limit stays at ReadBudget's
    // default.
    const json::StreamedList subtaskList{{"subtasks"},
                                         [&subtasks](Json&& element) {
                                             subtasks.append(readSubitem(element));
                                             return true;
                                         },
                                         {kMostValuesReadPerSubitem, json::ReadBudget{}.textBytes},
                                         {}};
    json::BuildPlan plan;
    // A new snapshot member has to be named here as well as read below; one left out of this list
    // is skipped and would look absent.
    plan.keptMembers = {"active", "archived", "selectedID", "session", "menuBarEntry"};
    plan.objectAtTop = true;
    plan.refuseRepeatedNames = true;
    plan.budget = {kMostSnapshotValuesRead, kMostSnapshotTextBytesRead};
    // The pointers lead into the local `snapshot`, so to-dos land in their lists while the parse
    // is still going on. If a later one is refused, the exception discards those already read.
    for (auto [name, items] : {std::pair{"active", &snapshot.active}, std::pair{"archived", &snapshot.archived}}) {
        plan.streamedLists.push_back(json::StreamedList{
            {name}, itemsInto(*items), {kMostValuesReadPerItem, json::ReadBudget{}.textBytes}, {subtaskList}});
    }
    const std::optional<Json> root = json::parsePlanned(bytes, plan);
    if (!root) json::corrupt("The given data was not valid JSON.");
    // Both lists must be there, as arrays, though their elements were taken as read.
    arrayAt(*root, "active");
    arrayAt(*root, "archived");
    // Ids are taken as stored, without a look-up among the to-dos just read; the same goes for the
    // session's itemID.
    snapshot.selectedID = optionalUuid(*root, "selectedID");
    if (const Json* session = json::optional(*root, "session")) snapshot.session = decodeClockSession(*session);
    snapshot.menuBarEntry = optionalBool(*root, "menuBarEntry");
    return snapshot;
}

}  // namespace quillon
