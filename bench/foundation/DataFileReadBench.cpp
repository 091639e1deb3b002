// Each data file read at start by its own reader: a plain file of ours beside files
// built by hand of 16 MB of tiny values (an ignored member, a main member written twice,
// an array at the top, a list far too long, a member nested too big). Every hand-built
// file must be refused in about the time of a plain one (the goal: within half a second
// of it, and no memory beyond the text), not built whole (seconds and hundreds of
// megabytes each before).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

#include "mottos/storage/MottoRepository.h"
#include "platform/foundation/Json.h"
#include "platform/notifications/PendingNotificationFile.h"
#include "pomodoro/model/PomodoroCoding.h"
#include "preferences/PreferencesFile.h"
#include "quick-launch/model/ShortcutsFile.h"
#include "windows/welcome/WelcomeState.h"

using namespace quillon;

namespace {

const QByteArray& tinyValues() {
    static const QByteArray text = [] {
        QByteArray built = "[{}";
        // Reserving up front keeps the append loop from reallocating. Lengths run 3, 6, 9 and so
        // on; the loop's test leaves room for the closing bracket, so it stops at 15,999,999 and
        // the bracket makes exactly 16,000,000 bytes holding 5,333,333 empty objects.
        built.reserve(16000002);
        while (built.size() + 4 <= 16000000) built += ",{}";
        return built + ']';
    }();
    return text;
}

// Splices text without parsing, so it can write a name twice, which a Json object could not hold.
// The document must start with its opening brace, since mid(1) drops that byte: {"a":1} with x and
// 2 gives {"x":2,"a":1}. An empty object gets no comma. Neither name nor value is escaped.
QByteArray withFirst(const QByteArray& document, const QByteArray& name, const QByteArray& value) {
    return "{\"" + name + "\":" + value + (document == "{}" ? "" : ",") + document.mid(1);
}

// Works on its own copy of the object, so the caller's stays whole. Erasing first leaves the name
// in the text once, unlike withFirst alone, and the new value comes ahead of the other members.
QByteArray replacing(Json object, const char* name, const QByteArray& value) {
    object.erase(name);
    return withFirst(json::dump(object), name, value);
}

// The shapes of one file: 0 plain, 1 an ignored member, 2 a main member twice, 3 an
// array at the top, 4 its list far too long, 5 a member nested too big.
struct Shapes {
    QByteArray plain;
    // Must name a top-level member of plain; otherwise shape 2 would hold it once and measure the
    // same thing as shape 1.
    const char* mainMember;
    QByteArray longList;
    QByteArray nested;
    // Shapes 1 to 3 are derived here from plain and the shared tiny values; 4 and 5 depend on each
    // file's structure, so its benchmark supplies them.
    QByteArray of(int64_t shape) const {
        switch (shape) {
        case 1: return withFirst(plain, "ignored", tinyValues());
        case 2: return withFirst(plain, mainMember, tinyValues());
        case 3: return tinyValues();
        case 4: return longList;
        case 5: return nested;
        default: return plain;
        }
    }
};

// Indexed by the shape number, so the order must match the cases in Shapes::of and the range 0 to
// 5 that each benchmark registers.
const char* const kShapeNames[] = {"plain", "ignored member", "main member twice", "array at the top",
                                   "list too long", "nested member too big"};

// The text is assembled before the loop, so only the reader is timed. Bytes per second count the
// whole text even when the reader stops early, so a quick refusal shows as a very high rate.
void readShapes(benchmark::State& state, const Shapes& shapes, const std::function<void(const QByteArray&)>& read) {
    const QByteArray text = shapes.of(state.range(0));
    for (auto _ : state) read(text);
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetLabel(kShapeNames[state.range(0)]);
}

// Adapts a reader that refuses by throwing: the exception ends that read, its cost is part of the
// measured time, and the loop goes on to the next iteration.
template <class Read>
std::function<void(const QByteArray&)> refusing(Read read) {
    return [read](const QByteArray& text) {
        try {
            benchmark::DoNotOptimize(read(text));
        } catch (...) {
        }
    };
}

void preferences(benchmark::State& state) {
    const Json record = Preferences().toJson();
    const QByteArray metrics = json::dump(record["systemMetrics"]);
    // Static because the library may call this function several times per shape while it settles
    // the iteration count; the large texts are then built only once. Shape 5 keeps the real
    // metrics and puts the tiny values inside them under x.
    static const Shapes shapes{json::dump(record), "moduleOrder", replacing(record, "hiddenModules", tinyValues()),
                               replacing(record, "systemMetrics", withFirst(metrics, "x", tinyValues()))};
    readShapes(state, shapes, refusing([](const QByteArray& text) { return preferencesFile::decode(text); }));
}
BENCHMARK(preferences)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void shortcuts(benchmark::State& state) {
    const QByteArray plain =
        R"({"version":1,"upper":[],"lower":[{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","name":"x","kind":0,"url":"https://x.org"}]})";
    // Shape 4 fills the upper list itself, while shape 5 keeps it at one entry and hides the bulk
    // inside that entry, so a check on the list's length alone would not catch it.
    static const Shapes shapes{plain, "lower", replacing(*json::parse(plain), "upper", tinyValues()),
                               replacing(*json::parse(plain), "upper",
                                         R"([{"id":"7F9619FF-8B86-D011-B42D-00CF4FC964FF","x":)" + tinyValues() + "}]")};
    readShapes(state, shapes, refusing([](const QByteArray& text) { return shortcutsFile::decode(text); }));
}
BENCHMARK(shortcuts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void pomodoro(benchmark::State& state) {
    const QByteArray plain = pomodoroCoding::encode(PomodoroState());
    static const Shapes shapes{plain, "records", replacing(*json::parse(plain), "records", tinyValues()),
                               replacing(*json::parse(plain), "records", R"([{"periods":)" + tinyValues() + "}]")};
    // The fixed date gives decode the same input on each run, whatever the clock says.
    readShapes(state, shapes, refusing([](const QByteArray& text) { return pomodoroCoding::decode(text, Date(0)); }));
}
BENCHMARK(pomodoro)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void mottos(benchmark::State& state) {
    const QByteArray item = R"({"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","text":"A","region":"displayed","createdAt":1.5})";
    const QByteArray plain = R"({"version":1,"state":{"items":[)" + item + R"(],"mode":"vertical","interval":15}})";
    // The items sit one level down, inside state, where replacing cannot reach, so both texts are
    // written out by hand.
    static const Shapes shapes{plain, "state", R"({"version":1,"state":{"items":)" + tinyValues() + R"(,"mode":"vertical","interval":15}})",
                               R"({"version":1,"state":{"items":[{"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","x":)" +
                                   tinyValues() + R"(}],"mode":"vertical","interval":15}})"};
    readShapes(state, shapes, refusing([](const QByteArray& text) { return MottoRepository::decode(text); }));
}
BENCHMARK(mottos)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void pendingNotifications(benchmark::State& state) {
    PendingNotification entry;
    entry.request.identifier = QStringLiteral("todo.1");
    entry.request.content.title = QStringLiteral("title");
    entry.request.content.userInfo = {{QStringLiteral("todoID"), QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF")}};
    entry.fireAt = Date(800000000);
    const QByteArray plain = PendingNotificationFile::encode({entry});
    // Parsed back from the encoded text so that shape 5 can take the real first entry and swap
    // only its userInfo.
    const Json document = *json::parse(plain);
    static const Shapes shapes{plain, "pending", replacing(document, "pending", tinyValues()),
                               replacing(document, "pending",
                                         "[" + replacing(document["pending"][0], "userInfo", R"({"x":)" + tinyValues() + "}") + "]")};
    // Not wrapped in refusing: an exception from this decode would leave the benchmark and end the
    // program.
    readShapes(state, shapes, [](const QByteArray& text) { benchmark::DoNotOptimize(PendingNotificationFile::decode(text)); });
}
BENCHMARK(pendingNotifications)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The welcome record is read by constructing its state from the folder.
void welcome(benchmark::State& state) {
    const QByteArray plain = R"({"version":1,"completed":true,"menuBarHintSeen":false})";
    // This record has no list, so shape 4 writes completed twice, first as an array holding the
    // tiny array. Shape 5 adds an object under later, a name plain does not have.
    static const Shapes shapes{plain, "completed", withFirst(plain, "completed", "[" + tinyValues() + "]"),
                               withFirst(plain, "later", R"({"x":)" + tinyValues() + "}")};
    QTemporaryDir folder;
    QFile file(folder.path() + QStringLiteral("/welcome.json"));
    const QByteArray text = shapes.of(state.range(0));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) state.SkipWithError("cannot write");
    // Closing flushes the buffered bytes; without it the reads below could find a cut-off file.
    file.close();
    // A new state is constructed each time, so the figure includes opening and reading the file,
    // unlike the other benchmarks, which decode from memory.
    for (auto _ : state) benchmark::DoNotOptimize(WelcomeState(folder.path()).pending());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetLabel(kShapeNames[state.range(0)]);
}
BENCHMARK(welcome)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
