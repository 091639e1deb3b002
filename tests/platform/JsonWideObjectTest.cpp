// Reading stored JSON: the value read is the library reader's value, key order and
// repeated keys included, and an object of a million keys reads in one pass instead of
// one walk of the keys before it per key.
#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDocumentBuilder.h"
#include "tests/platform/CollidingKeys.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// {"k0":0,"k1":1,...,"k10":0,...} with `count` keys, as text (a million: 12 MB).
QByteArray wideObject(int count) {
    QByteArray text = "{";
    text.reserve(qsizetype(count) * 14);
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i % 10);
    }
    return text + '}';
}

// `count` distinct keys with `repeats` of them written again later, each time with a new value.
QByteArray repeatedKeys(int count, const QList<int>& repeats) {
    QByteArray text = wideObject(count);
    text.chop(1);
    for (int key : repeats) text += ",\"k" + QByteArray::number(key) + "\":\"again " + QByteArray::number(key) + '"';
    return text + '}';
}

}  // namespace

TEST(JsonReading, GivesTheLibraryReadersValueInWrittenOrder) {
    const QByteArray cases[] = {
        "{}",
        "[]",
        R"({"zeta":1,"alpha":{"b":[1,2,{"c":null}],"a":true},"mid":"x"})",
        R"({"a":1,"b":2,"a":3})",                              // a repeated key keeps its place, last value
        R"({"a":{"x":1},"b":2,"a":{"y":2}})",                  // a repeated key's object is replaced whole
        repeatedKeys(31, {0, 30, 15}),                          // below the size where keys are hashed
        repeatedKeys(32, {0, 31}),                              // at it
        repeatedKeys(200, {0, 199, 31, 32, 100, 100}),          // beyond it, one key three times
        R"({"":1,"é":"\u00e9\ud83d\ude00","\"q\"":"\n\t\\"})",  // escapes and text beyond ASCII
        R"([18446744073709551615,-9223372036854775808,-0,1.5e300,2E-5,0.1])",
        R"("top-level text")",
        "  \t\n 42 \n",
        "null",
        // Refused alike: not one JSON text.
        "",
        "{",
        R"({"a":1,})",
        R"({"a":1} x)",
        R"({"a":1}{"b":2})",
        "// comment\n{}",
        "[1e400]",
        "{\"bad\xff utf-8\":1}",
        R"({"a" 1})",
        "[01]",
    };
    for (const QByteArray& text : cases) {
        const Json expected = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
        const std::optional<Json> read = json::parse(text);
        if (expected.is_discarded()) {
            EXPECT_FALSE(read) << text.left(80).constData();
            continue;
        }
        ASSERT_TRUE(read) << text.left(80).constData();
        EXPECT_EQ(*read, expected) << text.left(80).constData();
        EXPECT_EQ(json::dump(*read), json::dump(expected)) << text.left(80).constData();
    }
}

// The bundle's Info.json, as the app reads it at start, with a million keys in a key
// nobody reads (12 MB, under the 16 MiB read limit). Read key by key, this takes about
// 25 minutes; in one pass, a fraction of a second.
TEST(JsonReading, AMillionKeysReadInOnePass) {
    constexpr int kKeys = 1000000;
    test::TempFolder folder;
    const QString bundlePath = folder.file(QStringLiteral("Wide.app"));
    ASSERT_TRUE(QDir().mkpath(bundlePath));
    test::writeFile(bundlePath + QStringLiteral("/Info.json"),
                    R"({"CFBundleIdentifier":"app.quillon.todo","wide":)" + wideObject(kKeys) +
                        R"(,"CFBundleVersion":"7"})");

    const std::optional<Bundle> bundle = Bundle::at(bundlePath);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(json::stringAt(bundle->info(), "CFBundleIdentifier"), QStringLiteral("app.quillon.todo"));
    EXPECT_EQ(json::stringAt(bundle->info(), "CFBundleVersion"), QStringLiteral("7"));
    const Json& wide = json::require(bundle->info(), "wide");
    ASSERT_EQ(wide.size(), std::size_t(kKeys));
    EXPECT_EQ(wide.begin().key(), "k0");
    EXPECT_EQ(std::prev(wide.end()).key(), "k999999");
    EXPECT_EQ(json::intAt(wide, "k500007"), 7);
}

// Keys built to share one std::hash value (as a file may hold tens of thousands of,
// within the read limit) cost what any keys cost: about one index slot each. With that
// fixed hash, each such key walked past all those before it.
TEST(JsonReading, KeysBuiltToCollideCostWhatOtherKeysCost) {
    const std::vector<std::string> keys = quillon::testing::collidingKeys(12);  // 4,096 keys of 192 bytes
    const std::size_t shared = std::hash<std::string>{}(keys.front());
    for (const std::string& key : keys) ASSERT_EQ(std::hash<std::string>{}(key), shared) << "the keys collide";
    QByteArray text = "{";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += ',';
        text += QByteArray::fromStdString(quillon::testing::jsonString(keys[i])) + ':' + QByteArray::number(qsizetype(i));
    }
    text += ',' + QByteArray::fromStdString(quillon::testing::jsonString(keys[7])) + ":\"again\"}";  // one written twice

    json::BuildCost cost;
    const std::optional<Json> value = json::buildDocument(text, &cost);
    ASSERT_TRUE(value);
    ASSERT_EQ(value->size(), keys.size());
    EXPECT_EQ((*value)[keys[7]], "again");
    EXPECT_EQ(value->begin().key(), keys.front()) << "written order";
    EXPECT_LT(cost.slotsVisited, 8 * keys.size()) << "index slots visited for " << keys.size() << " keys";
}
