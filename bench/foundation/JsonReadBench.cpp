// Reading a stored JSON file whose object holds many keys (a key nobody reads can hold
// a million within the 16 MiB read limit): the cost must grow with the file's size, so
// a thousand times the keys costs about a thousand times as much, never a million.
#include <benchmark/benchmark.h>

#include "platform/foundation/Json.h"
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
BENCHMARK(readCollidingKeys)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
