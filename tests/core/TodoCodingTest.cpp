#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/errors/EncodingError.h"
#include "core/todo/TodoCoding.h"
#include "platform/foundation/Uuid.h"
#include "tests/core/TodoFixtures.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Parsed from lower-case text, while kFullSnapshotJson holds the same id in capitals, so a match
// shows that the encoder picks the case and not the source text.
const QUuid kSessionID = *parseUuid(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));

// A snapshot that uses every field once.
TodoSnapshot fullSnapshot() {
    // A fixture's letter ends up in the first group of its UUID: 'A' is 0x41 and gives 00000041,
    // 's' is 0x73 and gives 00000073. That is how the ids in kFullSnapshotJson can be matched to
    // the letters used here.
    TodoSnapshot s;
    TodoItem a = item('A', Date(1500));
    a.title = QStringLiteral("Write \"report\" / draft");
    TodoSubitem done = subitem('s');
    // 5.5 and the reminder's 2000.25 are exact in binary, so their decimal text is unambiguous.
    // The whole-number dates show the other form, a double written with a trailing .0 as in
    // 1500.0.
    done.completedAt = Date(5.5);
    a.subtasks = {done, subitem('t')};
    a.reminder = TodoReminder{idOf('R'), Date(2000.25)};
    s.active = {a};
    s.archived = {archivedItem('X')};
    s.selectedID = idOf('A');
    ClockSession session;
    session.id = kSessionID;
    session.itemID = idOf('A');
    session.mode = ClockMode::countdown;
    session.phase = ClockPhase::running;
    session.elapsedBeforeRun = 0;
    session.runStartedAt = Date(1600);
    session.duration = 1500;
    session.previousSelectedID = idOf('A');
    session.previousMenuBarEntry = false;
    s.session = session;
    s.menuBarEntry = false;
    return s;
}

// Compared byte for byte, so member order, capitals in UUIDs, the unescaped solidus and the .0 on
// whole doubles are all part of the expectation. The open item has no completedAt and the archived
// one no reminder: an absent optional leaves out its key instead of writing null.
const char* const kFullSnapshotJson =
    R"({"active":[{"id":"00000041-0000-0000-0000-000000000000","title":"Write \"report\" / draft","subtasks":[)"
    R"({"id":"00000073-0000-0000-0000-000000000000","title":"s","completedAt":5.5},)"
    R"({"id":"00000074-0000-0000-0000-000000000000","title":"t"}],"createdAt":1500.0,)"
    R"("reminder":{"revision":"00000052-0000-0000-0000-000000000000","date":2000.25}}],)"
    R"("archived":[{"id":"00000058-0000-0000-0000-000000000000","title":"X","subtasks":[],"createdAt":100.0,"completedAt":200.0}],)"
    R"("selectedID":"00000041-0000-0000-0000-000000000000",)"
    R"("session":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","itemID":"00000041-0000-0000-0000-000000000000",)"
    R"("mode":"countdown","phase":"running","elapsedBeforeRun":0.0,"runStartedAt":1600.0,"duration":1500.0,)"
    R"("previousSelectedID":"00000041-0000-0000-0000-000000000000","previousMenuBarEntry":false},"menuBarEntry":false})";

// Parses the reference text afresh on each call, so one case's change cannot leak into the next.
// The result comes from json::dump, so malformed text cannot be made this way and has to be
// spelled out as bytes, as notJson does further down.
QByteArray withChange(const std::function<void(Json&)>& change) {
    Json root = *json::parse(QByteArray(kFullSnapshotJson));
    change(root);
    return json::dump(root);
}

}  // namespace

TEST(TodoCoding, WritesEveryFieldInOrderCompactly) {
    EXPECT_EQ(encodeSnapshot(fullSnapshot()), QByteArray(kFullSnapshotJson));
    EXPECT_EQ(encodeSnapshot(TodoSnapshot{}), QByteArray(R"({"active":[],"archived":[]})")) << "absent optionals are omitted";
}

TEST(TodoCoding, RoundTripsToTheSameBytes) {
    TodoSnapshot s = fullSnapshot();
    // Text that must survive unchanged: quotes, solidus, backslash, controls, CJK, combining marks, emoji.
    s.active[0].title = QString::fromUtf8("a/b \"q\" \\ \t\n\x01 中文 e\xCC\x81 \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB \xF0\x9F\x87\xA8\xF0\x9F\x87\xB3");
    // Doubles whose shortest text must read back exactly.
    s.session->elapsedBeforeRun = 0.1;
    s.session->runStartedAt = Date(7.93e8 + 0.123456789);
    s.session->duration = 1e300;
    // Ordinary double comparison treats -0.0 and 0.0 as equal, so comparing snapshots could miss a
    // lost sign. Encoding the decoded snapshot again and comparing bytes would show it.
    s.active[0].createdAt = Date(-0.0);
    // 5e-324 is the smallest positive double; a reader that flushes tiny values to zero would
    // change it.
    s.archived[0].completedAt = Date(5e-324);
    // About 1.2e20 lies beyond every 64-bit integer, so a whole number of this size has to travel
    // as a double all the way.
    s.archived.append(archivedItem('Y', Date(123456789012345680000.0)));

    const QByteArray first = encodeSnapshot(s);
    const TodoSnapshot decoded = decodeSnapshot(first);
    EXPECT_EQ(decoded, s);
    EXPECT_EQ(encodeSnapshot(decoded), first);
}

// The expected text is built with uuidString, which ties the encoder to that helper's form; the
// literal ids in kFullSnapshotJson are what fix the capitals. Fifty random ids bring hex letters
// into many positions, which the mostly zero fixture ids do not.
TEST(TodoCoding, UuidsAreWrittenUpperCase) {
    for (int i = 0; i < 50; ++i) {
        TodoSnapshot s;
        s.selectedID = makeUuid();
        const QByteArray expected = "{\"active\":[],\"archived\":[],\"selectedID\":\"" + uuidString(*s.selectedID).toLatin1() + "\"}";
        EXPECT_EQ(encodeSnapshot(s), expected);
    }
}

// A high surrogate without its partner has no UTF-8 form, so U+FFFD takes its place and the
// neighbouring x survives. This is a title that deliberately does not round-trip: encoding
// succeeds, but the decoded text differs from what was stored.
TEST(TodoCoding, LoneSurrogatesAreWrittenAsReplacementCharacters) {
    TodoSnapshot s;
    s.active = {item('A')};
    s.active[0].title = QString(QChar(0xD800)) + QLatin1Char('x');
    const TodoSnapshot decoded = decodeSnapshot(encodeSnapshot(s));
    EXPECT_EQ(decoded.active[0].title, QString(QChar(0xFFFD)) + QLatin1Char('x'));
}

// JSON has no notation for NaN or infinity. One case sits in the session and one in a to-do's
// date, so both paths must refuse. The snapshot is rebuilt in between, since the NaN left in the
// session would otherwise cause the second exception too.
TEST(TodoCoding, NonFiniteNumbersAreRefusedBeforeAnythingIsReturned) {
    TodoSnapshot s = fullSnapshot();
    s.session->elapsedBeforeRun = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(encodeSnapshot(s), EncodingError);
    s = fullSnapshot();
    s.active[0].createdAt = Date(std::numeric_limits<double>::infinity());
    EXPECT_THROW(encodeSnapshot(s), EncodingError);
}

TEST(TodoCoding, ReadsWhatOtherWritersMayProduce) {
    const TodoSnapshot expected = fullSnapshot();
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    // Each change alters the text but not its meaning, so all of them must decode to the same
    // snapshot. A null is accepted here only for optional members; the flaw table below shows that
    // null for a required list such as active is refused.
    const Case cases[] = {
        {"unknown keys", [](Json& j) { j["extra"] = {1, 2}; j["active"][0]["colour"] = "red"; }},
        {"null optionals",
         [](Json& j) {
             j["archived"][0]["reminder"] = nullptr;
             j["active"][0]["subtasks"][1]["completedAt"] = nullptr;
         }},
        {"integral dates", [](Json& j) { j["active"][0]["createdAt"] = 1500; }},
        {"lower-case UUIDs", [](Json& j) { j["session"]["id"] = "6f9619ff-8b86-d011-b42d-00c04fc964ff"; }},
        {"keys in another order",
         [](Json& j) {
             Json reordered = Json::object();
             // Walking backwards and inserting one by one puts menuBarEntry first and active last.
             // This relies on Json keeping insertion order, and it shows that the decoder looks
             // members up by key and not by position.
             for (auto it = j.rbegin(); it != j.rend(); ++it) reordered[it.key()] = it.value();
             j = reordered;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeSnapshot(withChange(c.change)), expected);
    }
    // An escaped solidus reads like a plain one.
    QByteArray escaped(kFullSnapshotJson);
    // Done on the raw bytes because a parsed Json holds only the decoded character and cannot say
    // whether its solidus was escaped.
    escaped.replace(" / ", " \\/ ");
    EXPECT_EQ(decodeSnapshot(escaped), expected);
}

// The session id is the one required-looking member that may be missing or null. Because the
// replacement is made while decoding, two reads of identical bytes give sessions that compare
// unequal, so callers must not expect a stable id from such text.
TEST(TodoCoding, ASessionWithoutIdGetsAFreshOneEachTimeItIsRead) {
    for (const bool asNull : {false, true}) {
        const QByteArray text = withChange([asNull](Json& j) {
            if (asNull) j["session"]["id"] = nullptr;
            else j["session"].erase("id");
        });
        const TodoSnapshot first = decodeSnapshot(text);
        const TodoSnapshot second = decodeSnapshot(text);
        EXPECT_FALSE(first.session->id.isNull());
        EXPECT_NE(first.session->id, second.session->id);
        TodoSnapshot rest = first;
        // With the random id overwritten by the known one, full equality proves that the missing
        // id disturbed nothing else.
        rest.session->id = kSessionID;
        EXPECT_EQ(rest, fullSnapshot());
    }
}

TEST(TodoCoding, AnyFlawMakesTheWholeSnapshotUnreadable) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    // Each entry breaks one thing in an otherwise valid payload, and the outcome is an exception,
    // never a snapshot with the bad part dropped. No conversion between types is attempted: "1500"
    // is not a date, 0 is not a Boolean and "Countdown" is not "countdown". UUIDs must have the
    // plain hyphenated form, without braces and with every digit present.
    const Case cases[] = {
        {"top level is an array", [](Json& j) { j = Json::array({j}); }},
        {"no active", [](Json& j) { j.erase("active"); }},
        {"active is null", [](Json& j) { j["active"] = nullptr; }},
        {"no archived", [](Json& j) { j.erase("archived"); }},
        {"active is an object", [](Json& j) { j["active"] = Json::object(); }},
        {"item is a string", [](Json& j) { j["active"][0] = "A"; }},
        {"item without subtasks", [](Json& j) { j["active"][0].erase("subtasks"); }},
        {"item without id", [](Json& j) { j["archived"][0].erase("id"); }},
        {"item without title", [](Json& j) { j["active"][0].erase("title"); }},
        {"item without createdAt", [](Json& j) { j["active"][0].erase("createdAt"); }},
        {"title is a number", [](Json& j) { j["active"][0]["title"] = 7; }},
        {"date is a string", [](Json& j) { j["active"][0]["createdAt"] = "1500"; }},
        {"completedAt is a Boolean", [](Json& j) { j["archived"][0]["completedAt"] = true; }},
        {"subtask without title", [](Json& j) { j["active"][0]["subtasks"][0].erase("title"); }},
        {"reminder without revision", [](Json& j) { j["active"][0]["reminder"].erase("revision"); }},
        {"reminder without date", [](Json& j) { j["active"][0]["reminder"].erase("date"); }},
        {"UUID with braces", [](Json& j) { j["selectedID"] = "{00000041-0000-0000-0000-000000000000}"; }},
        {"UUID too short", [](Json& j) { j["selectedID"] = "00000041-0000-0000-0000-00000000000"; }},
        {"UUID not hexadecimal", [](Json& j) { j["active"][0]["id"] = "0000004G-0000-0000-0000-000000000000"; }},
        {"UUID without hyphens", [](Json& j) { j["session"]["itemID"] = "000000410000000000000000000000000000"; }},
        {"menuBarEntry is a number", [](Json& j) { j["menuBarEntry"] = 0; }},
        {"menuBarEntry is a string", [](Json& j) { j["menuBarEntry"] = "false"; }},
        {"unknown mode", [](Json& j) { j["session"]["mode"] = "timer"; }},
        {"mode in capitals", [](Json& j) { j["session"]["mode"] = "Countdown"; }},
        {"unknown phase", [](Json& j) { j["session"]["phase"] = "stopped"; }},
        {"session without itemID", [](Json& j) { j["session"].erase("itemID"); }},
        {"session without mode", [](Json& j) { j["session"].erase("mode"); }},
        {"session without phase", [](Json& j) { j["session"].erase("phase"); }},
        {"session without elapsedBeforeRun", [](Json& j) { j["session"].erase("elapsedBeforeRun"); }},
        {"duration is a string", [](Json& j) { j["session"]["duration"] = "1500"; }},
        {"previousMenuBarEntry is a string", [](Json& j) { j["session"]["previousMenuBarEntry"] = "true"; }},
        {"session is an array", [](Json& j) { j["session"] = Json::array(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decodeSnapshot(withChange(c.change)), DecodingError);
    }
    // Written as raw text because most of these cannot pass through withChange: empty input, a
    // truncated object, text after a complete document, 1e400, which exceeds the largest double
    // (about 1.8e308), and the byte 0xFF, which never occurs in UTF-8. The bare null is valid JSON
    // but not an object.
    const QByteArray notJson[] = {"", "{", "null", R"({"active":[],"archived":[]} x)",
                                  R"({"active":[],"archived":[],"session":{"itemID":"00000041-0000-0000-0000-000000000000","mode":"stopwatch","phase":"paused","elapsedBeforeRun":1e400}})",
                                  "{\"active\":[{\"id\":\"00000041-0000-0000-0000-000000000000\",\"title\":\"\xff\",\"subtasks\":[],\"createdAt\":1}],\"archived\":[]}"};
    for (const QByteArray& text : notJson) EXPECT_THROW(decodeSnapshot(text), DecodingError) << text.constData();
}

// 1e300 is a finite double, so decoding accepts it. Converting it directly to an integer would be
// undefined behaviour in C++, so the display value has to be capped first, and the cap is the
// exact result expected.
TEST(TodoCoding, AHugeStoredTimeReadsAndDisplaysWithoutOverflow) {
    const TodoSnapshot s = decodeSnapshot(withChange([](Json& j) {
        j["session"]["mode"] = "stopwatch";
        j["session"]["phase"] = "paused";
        j["session"]["elapsedBeforeRun"] = 1e300;
    }));
    EXPECT_EQ(s.session->displayedSeconds(Date(0)), ClockSession::kMaxDisplayedSeconds);
}

// The first key must be id; in a Json that sorted its keys it would be duration, so this also
// guards the insertion order that the byte comparisons depend on.
TEST(TodoCoding, SessionJsonForEmbeddingMatchesTheSnapshotForm) {
    const ClockSession session = *fullSnapshot().session;
    const Json object = clockSessionJson(session);
    EXPECT_EQ(object.begin().key(), "id");
    EXPECT_EQ(object, (*json::parse(QByteArray(kFullSnapshotJson)))["session"]);
    EXPECT_EQ(decodeClockSession(object), session);
}

namespace {

// `unit` `count` times, comma-separated.
QByteArray repeatedValues(const QByteArray& unit, int count) {
    // The first unit is placed before the loop, which therefore adds count - 1 more: "{}" with 3
    // gives "{},{},{}". A count of zero still yields one unit.
    QByteArray list = unit;
    list.reserve(qsizetype(count) * (unit.size() + 1));
    for (int i = 1; i < count; ++i) list += ',' + unit;
    return list;
}

}  // namespace

// A payload of far more values than the app ever writes, wherever they stand: past the
// lists, as the lists, inside one to-do, subtask, reminder or session.
TEST(TodoCoding, FarMoreValuesThanTheAppWritesMakeThePayloadUnreadable) {
    const QByteArray tiny = "[" + repeatedValues("{}", 100000) + "]";
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    // Parsed once and shared by the cases through reference captures. A few unknown members are
    // accepted elsewhere in this suite, so in places such as notes it is the amount that must
    // cause the refusal, not the unfamiliar name.
    const Json junk = *json::parse(tiny);
    const Case cases[] = {
        {"in a member nobody reads", [&](Json& j) { j["wide"] = junk; }},
        {"in one to-do", [&](Json& j) { j["active"][0]["notes"] = junk; }},
        {"in a completed to-do", [&](Json& j) { j["archived"][0]["notes"] = junk; }},
        {"in one subtask", [&](Json& j) { j["active"][0]["subtasks"][1]["notes"] = junk; }},
        {"in a reminder", [&](Json& j) { j["active"][0]["reminder"]["notes"] = junk; }},
        {"in the session", [&](Json& j) { j["session"]["notes"] = junk; }},
        {"as the to-do list", [&](Json& j) { j["active"] = junk; }},
        {"as the whole payload", [&](Json& j) { j = junk; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decodeSnapshot(withChange(c.change)), DecodingError);
    }
    // A to-do with a hundred thousand members of its own.
    QByteArray wide = "{";
    // Distinct keys k0 to k99999 keep the members from collapsing as duplicates. The required
    // members follow, so the trailing comma is valid and the item would be complete without its
    // extra ones.
    for (int i = 0; i < 100000; ++i) wide += "\"k" + QByteArray::number(i) + "\":0,";
    wide += "\"id\":\"00000041-0000-0000-0000-000000000000\",\"title\":\"A\",\"subtasks\":[],\"createdAt\":1}";
    EXPECT_THROW(decodeSnapshot(R"({"active":[)" + wide + R"(],"archived":[]})"), DecodingError);
}

// What the app can write at its largest reads back whole: thousands of to-dos open and
// completed, each with subtasks and a reminder and titles as long as they may be, and
// one to-do with thousands of subtasks (their number has no bound).
TEST(TodoCoding, TheLargestStoreTheAppWritesReadsBackWhole) {
    // Thirty characters: Chinese, an emoji with a skin tone, a flag.
    const QString title = QString::fromUtf8("写报告\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3") +
                          QStringLiteral("x").repeated(25);
    // Thirty characters of 33 units each (a letter and 32 marks): the most units a title holds.
    const QString marked = (QStringLiteral("a") + QString(QChar(0x0301)).repeated(32)).repeated(30).left(1000);
    TodoSnapshot s;
    // Each to-do comes to at least 36 JSON values: 8 of its own, 24 for eight subtasks with id and
    // title, and 4 completion dates. Ten thousand of them exceed 360,000, far more than the
    // 100,000 refused above, so the limit cannot be a flat total that ignores what the values
    // belong to.
    for (int i = 0; i < 10000; ++i) {
        TodoItem entry{makeUuid(), i % 97 == 0 ? marked : title, {}, Date(7.9e8 + i), std::nullopt,
                       TodoReminder{makeUuid(), Date(8.1e8 + i * 60.5)}};
        for (int k = 0; k < 8; ++k) {
            entry.subtasks.append(TodoSubitem{makeUuid(), title, k % 2 ? std::optional<Date>(Date(8e8 + k)) : std::nullopt});
        }
        if (i < 5000) {
            s.active.append(entry);
        } else {
            entry.completedAt = Date(8.2e8 + i);
            s.archived.append(entry);
        }
    }
    for (int k = 0; k < 5000; ++k) s.active[1].subtasks.append(TodoSubitem{makeUuid(), marked, std::nullopt});
    s.selectedID = s.active[3].id;
    s.menuBarEntry = false;
    ClockSession session;
    session.itemID = s.active[3].id;
    session.mode = ClockMode::countdown;
    session.phase = ClockPhase::paused;
    session.elapsedBeforeRun = 12.5;
    session.duration = 86400;
    session.previousSelectedID = s.active[0].id;
    session.previousMenuBarEntry = false;
    s.session = session;

    const QByteArray text = encodeSnapshot(s);
    EXPECT_EQ(decodeSnapshot(text), s);
}
