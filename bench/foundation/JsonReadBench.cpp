// Reading a stored JSON file whose object holds many keys (a key nobody reads can hold
// a million within the 16 MiB read limit): the cost must grow with the file's size, so
// a thousand times the keys costs about a thousand times as much, never a million.
#include <benchmark/benchmark.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDocumentBuilder.h"
#include "tests/platform/CollidingKeys.h"

using namespace quillon;

namespace {

QByteArray wideObject(int64_t count) {
    QByteArray text = "{\"version\":1,\"wide\":{";
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i % 10);
    }
    return text + "}}";
}

void readWideObject(benchmark::State& state) {
    const QByteArray text = wideObject(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetLabel(std::to_string(state.range(0)) + " keys");
}
BENCHMARK(readWideObject)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Many small objects, as a to-do list is made of: the common case must not get dearer.
void readManySmallObjects(benchmark::State& state) {
    QByteArray text = "[";
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (i > 0) text += ',';
        text += R"({"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","title":"item )" + QByteArray::number(i) +
                R"(","createdAt":1700000000.5,"subtasks":[],"done":false})";
    }
    text += ']';
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(readManySmallObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Keys built to share one std::hash value, 256 bytes each: 2^16 of them are the 16 MB a
// crafted mottos.json or Info.json may hold. They must read as fast as distinct keys of
// their size (the goal: well under a second for the 16 MB).
void readCollidingKeys(benchmark::State& state) {
    QByteArray text = "{\"version\":1,\"wide\":{";
    const std::vector<std::string> keys = quillon::testing::collidingKeys(int(state.range(0)));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += ',';
        text += QByteArray::fromStdString(quillon::testing::jsonString(keys[i])) + ':' + QByteArray::number(qsizetype(i % 10));
    }
    text += "}}";
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetLabel(std::to_string(keys.size()) + " keys");
}
// 16 MB of tiny values ({}, [] or 0) or arrays nested 500 deep in a member the reader
// does not keep, as mottos.json and the to-do payload may hold: read, not built. The
// goal: under half a second and no memory beyond the text ("values" counts what was built).
void readIgnoredTinyValues(benchmark::State& state) {
    const char* units[] = {"{}", "[]", "0", nullptr};
    QByteArray unit = state.range(0) < 3 ? QByteArray(units[state.range(0)])
                                         : QByteArray(500, '[') + QByteArray(500, ']');
    const qsizetype count = (16 << 20) / (unit.size() + 1) - 1;
    QByteArray text = R"({"version":1,"state":{"items":[]},"wide":[)";
    text.reserve(text.size() + count * (unit.size() + 1) + 4);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += unit;
    }
    text += "]}";
    json::BuildCost cost;
    for (auto _ : state) benchmark::DoNotOptimize(json::parseKeeping(text, {"version", "state"}));
    json::BuildPlan plan;
    plan.keptMembers = {"version", "state"};
    json::buildDocument(text, plan, &cost);
    state.counters["values"] = double(cost.valuesBuilt);
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetLabel(state.range(0) < 3 ? units[state.range(0)] : "nests 500 deep");
}
BENCHMARK(readIgnoredTinyValues)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

BENCHMARK(readCollidingKeys)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
