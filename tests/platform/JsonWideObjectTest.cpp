// Reading stored JSON: the value read is the library reader's value, key order and
// repeated keys included, and an object of a million keys reads in one pass instead of
// one walk of the keys before it per key.
#include <QDir>
#include <cstdint>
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

// Names that all fall on one slot of the name index under a known key of its own hash
// (here 0): the index keys its hash with a secret of the process, so they cost what any
// names cost. With the key fixed, a file could hold such names, and each would walk past
// all those before it.
TEST(JsonReading, NamesBuiltForAKnownKeyOfTheIndexesHashCostWhatOtherNamesCost) {
    constexpr std::size_t kNames = 2048;
    constexpr std::uint32_t kSlotBits = 0xfff;  // the index's slots for this many names: 4,096
    std::vector<std::string> names;
    for (std::uint64_t n = 0; names.size() < kNames; ++n) {
        std::string name = "n" + std::to_string(n);
        if ((json::nameHash(name, 0) & kSlotBits) == 0) names.push_back(std::move(name));
    }
    QByteArray text = "{";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ',';
        text += '"' + QByteArray::fromStdString(names[i]) + "\":" + QByteArray::number(qsizetype(i));
    }
    text += '}';

    json::BuildCost cost;
    const std::optional<Json> value = json::buildDocument(text, &cost);
    ASSERT_TRUE(value);
    ASSERT_EQ(value->size(), kNames);
    EXPECT_LT(cost.slotsVisited, 8 * kNames) << "index slots visited for " << kNames << " names";
}

// What a reader keeps of a text: the outermost object's members it names are built, the
// others only read, so a member nobody reads costs no memory whatever it holds, and a
// text that is not JSON there is still refused.
TEST(JsonReading, MembersNobodyReadsAreReadButNotBuilt) {
    const auto repeated = [](const QByteArray& unit, int count) {
        QByteArray text = "[";
        for (int i = 0; i < count; ++i) text += (i > 0 ? "," : "") + unit;
        return text + ']';
    };
    const QByteArray nest = QByteArray(500, '[') + QByteArray(500, ']');
    struct Case {
        const char* name;
        QByteArray ignored;  // the member nobody reads
    };
    const Case cases[] = {
        {"empty objects", repeated("{}", 1000000)},
        {"empty arrays", repeated("[]", 1000000)},
        {"zeros", repeated("0", 1000000)},
        {"nests 500 deep", repeated(nest, 1000)},
        {"an object of them", "{\"a\":" + repeated("{}", 100000) + ",\"b\":" + nest + "}"},
        {"a scalar", "\"text\""},
    };
    const QByteArray kept = R"({"items":[1,{"x":true}],"mode":"vertical"})";
    const Json expected = Json::parse(kept.constBegin(), kept.constEnd());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = R"({"version":1,"wide":)" + c.ignored + R"(,"state":)" + kept + R"(,"more":)" +
                                c.ignored + "}";
        json::BuildPlan plan;
        plan.keptMembers = {"version", "state"};
        json::BuildCost cost;
        const std::optional<Json> value = json::buildDocument(text, plan, &cost);
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, Json::parse(R"({"version":1,"state":)" + kept.toStdString() + "}"));
        EXPECT_EQ((*value)["state"], expected);
        EXPECT_LE(cost.valuesBuilt, 9u) << "values built";
    }
    json::BuildPlan plan;
    plan.keptMembers = {"state"};
    for (const QByteArray& broken : {QByteArray(R"({"wide":[1,],"state":1})"), QByteArray(R"({"wide":{"a"},"state":1})"),
                                     QByteArray(R"({"wide":[)")}) {
        EXPECT_FALSE(json::buildDocument(broken, plan)) << broken.constData();
    }
    EXPECT_EQ(json::parseKeeping(R"({"wide":[[],{}],"state":{"a":[1]}})", {"state"}),
              Json::parse(R"({"state":{"a":[1]}})"));
}

// A list read element by element: each is handed on as it is read, the list keeps none,
// and the reader may refuse the text at any element.
TEST(JsonReading, AStreamedListHandsOnEachElementAsItIsRead) {
    const QByteArray text = R"({"version":1,"pending":[{"a":1},2,[3],"four"],"other":[5]})";
    std::vector<Json> handed;
    json::BuildPlan plan;
    plan.streamedMember = "pending";
    plan.onElement = [&](Json&& value) {
        handed.push_back(std::move(value));
        return true;
    };
    const std::optional<Json> value = json::buildDocument(text, plan);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, Json::parse(R"({"version":1,"pending":[],"other":[5]})"));
    EXPECT_EQ(handed, (std::vector<Json>{Json::parse(R"({"a":1})"), 2, Json::parse("[3]"), "four"}));

    int taken = 0;
    plan.onElement = [&](Json&&) { return ++taken < 2; };
    EXPECT_FALSE(json::buildDocument(text, plan)) << "refused at the second element";
    EXPECT_EQ(taken, 2);
}

// A reader's budget: every value read counts, those read past in members nobody reads
// too, and so do the bytes of names and texts; a text past either is refused as soon as
// it is, and one within it reads as before.
TEST(JsonReading, ATextPastTheReadersBudgetIsRefusedAsSoonAsItIs) {
    struct Case {
        const char* name;
        QByteArray text;
        bool read;
    };
    const QByteArray kept = R"("state":{"a":[1,2],"b":"xy"})";  // five values, four bytes of names and texts
    const Case cases[] = {
        {"within", "{" + kept + "}", true},
        {"a member nobody reads within", R"({"other":[{},{}],)" + kept + "}", true},
        {"a member nobody reads past it", R"({"other":[{},{},{},{},{}],)" + kept + "}", false},
        {"texts past it", R"({"other":"0123456789abcdefghijklmnopqrstuvwxyz",)" + kept + "}", false},
        {"names past it", R"({"state":{"a0123456789abcdefghijklmnopqrstuvwxyz":1}})", false},
        {"a kept member past it", R"({"state":[0,0,0,0,0,0,0,0,0,0]})", false},
    };
    json::BuildPlan plan;
    plan.keptMembers = {"state"};
    plan.budget = {9, 32};
    for (const Case& c : cases) {
        json::BuildCost cost;
        EXPECT_EQ(json::buildDocument(c.text, plan, &cost).has_value(), c.read) << c.name;
        EXPECT_LE(cost.valuesBuilt, 10u) << c.name << ": values built";
    }
    // A million tiny values nobody reads: refused when the budget runs out, nothing built.
    json::BuildCost cost;
    EXPECT_FALSE(json::buildDocument(R"({"other":[)" + QByteArray("{},").repeated(1000000) + "{}]," + kept + "}", plan, &cost));
    EXPECT_EQ(cost.valuesBuilt, 0u);
}

// What a file of ours always is: an object at the top, and each name once in its object.
TEST(JsonReading, ThePlanRefusesAnotherValueAtTheTopAndANameWrittenTwice) {
    json::BuildPlan plan;
    plan.objectAtTop = true;
    plan.refuseRepeatedNames = true;
    json::BuildCost cost;
    for (const QByteArray& refused : {QByteArray("[" + QByteArray("{},").repeated(100000) + "{}]"), QByteArray("1"),
                                      QByteArray("\"x\""), QByteArray("null"), QByteArray(R"({"a":1,"a":2})"),
                                      QByteArray(R"({"a":{"b":[{"c":1,"c":1}]}})")}) {
        EXPECT_FALSE(json::buildDocument(refused, plan, &cost)) << refused.left(40).constData();
        EXPECT_LE(cost.valuesBuilt, 3u) << refused.left(40).constData();
    }
    plan.keptMembers = {"a"};
    EXPECT_FALSE(json::buildDocument(R"({"a":1,"b":2,"a":[)" + QByteArray("{},").repeated(100000) + "{}]}", plan, &cost));
    EXPECT_LE(cost.valuesBuilt, 1u) << "refused at the second name, before its value";
    EXPECT_EQ(json::buildDocument(R"({"b":1,"a":{"x":[1]},"b":2})", plan), Json::parse(R"({"a":{"x":[1]}})"))
        << "a name nobody reads may come twice";
}

// Lists anywhere along a path of members are handed on element by element, each held
// to its own budget and none charged to the text's.
TEST(JsonReading, ListsAlongAPathAreHandedOnEachWithinItsOwnBudget) {
    const QByteArray text = R"({"state":{"items":[{"a":1},{"b":[2,3]}],"mode":"x"},"items":[9],"list":[4,{"c":5}]})";
    std::vector<Json> items;
    std::vector<Json> list;
    json::BuildPlan plan;
    plan.budget = {7, 64};  // the document without the handed-on elements: seven values
    plan.streamedLists = {
        {{"state", "items"}, [&](Json&& v) { items.push_back(std::move(v)); return true; }, {4, 8}},
        {{"list"}, [&](Json&& v) { list.push_back(std::move(v)); return true; }, {3, 8}},
    };
    const std::optional<Json> value = json::buildDocument(text, plan);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, Json::parse(R"({"state":{"items":[],"mode":"x"},"items":[9],"list":[]})"));
    EXPECT_EQ(items, (std::vector<Json>{Json::parse(R"({"a":1})"), Json::parse(R"({"b":[2,3]})")}));
    EXPECT_EQ(list, (std::vector<Json>{4, Json::parse(R"({"c":5})")}));

    plan.streamedLists[0].elementBudget = {3, 8};  // {"b":[2,3]} is four values
    EXPECT_FALSE(json::buildDocument(text, plan));
    plan.streamedLists[0].elementBudget = {4, 8};
    EXPECT_TRUE(json::buildDocument(text, plan));
    plan.budget = {6, 64};
    EXPECT_FALSE(json::buildDocument(text, plan)) << "the rest of the document past its budget";
}

// Lists inside a handed-on element are handed on before it, each of their elements within
// its own budget and none charged to the element's; the element keeps them empty.
TEST(JsonReading, ListsWithinAHandedOnElementAreHandedOnBeforeIt) {
    const QByteArray text =
        R"({"items":[{"id":1,"steps":[{"s":1},{"s":[2,3]}],"more":{"steps":[7]}},{"id":2,"steps":[]}],"steps":[8]})";
    std::vector<std::string> handed;  // in the order handed on
    json::BuildPlan plan;
    plan.budget = {4, 64};  // the document without the items: four values
    plan.streamedLists = {{{"items"},
                           [&](Json&& v) { handed.push_back("item " + v.dump()); return true; },
                           {8, 64},  // {"id":1,"steps":[],"more":{"steps":[7]}} is six values
                           {{{"steps"}, [&](Json&& v) { handed.push_back("step " + v.dump()); return true; }, {4, 8}, {}}}}};
    const std::optional<Json> value = json::buildDocument(text, plan);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, Json::parse(R"({"items":[],"steps":[8]})"));
    EXPECT_EQ(handed, (std::vector<std::string>{R"(step {"s":1})", R"(step {"s":[2,3]})",
                                                R"(item {"id":1,"steps":[],"more":{"steps":[7]}})",
                                                R"(item {"id":2,"steps":[]})"}));

    struct Case {
        const char* name;
        json::ReadBudget item;
        json::ReadBudget step;
        bool read;
    };
    const Case cases[] = {
        {"an item past its budget", {5, 64}, {4, 8}, false},
        {"a step past its budget", {8, 64}, {3, 8}, false},
        {"an item within its budget, its steps not charged to it", {6, 64}, {4, 8}, true},
    };
    for (const Case& c : cases) {
        plan.streamedLists[0].elementBudget = c.item;
        plan.streamedLists[0].within[0].elementBudget = c.step;
        EXPECT_EQ(json::buildDocument(text, plan).has_value(), c.read) << c.name;
    }
}
