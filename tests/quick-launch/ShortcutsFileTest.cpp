#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "quick-launch/model/QuickLaunchFailure.h"
#include "quick-launch/model/ShortcutsFile.h"
#include "tests/platform/HostileJson.h"

namespace quillon {
namespace {

const QByteArray kDocument = R"({"version":1,"upper":[],"lower":[
  {"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","name":"example.com","kind":0,"url":"https://Example.com/a"},
  {"id":"7F9619FF-8B86-D011-B42D-00CF4FC964FF","name":"Notes","kind":2,"url":"file:///home/u/notes.txt",
   "bookmark":"eyJ2IjoxfQ==","customName":"Notes","extra":true}],"future":{"x":1}})";

TEST(ShortcutsFile, DecodesAndWritesBackWithoutInventingKeys) {
    const auto snapshot = shortcutsFile::decode(kDocument);
    ASSERT_EQ(snapshot.lower.size(), 2u);
    EXPECT_FALSE(snapshot.hasPinnedOnce.has_value());
    EXPECT_EQ(snapshot.lower[0].url, QStringLiteral("https://Example.com/a"));
    EXPECT_EQ(snapshot.lower[1].kind, QuickLaunchKind::file);
    EXPECT_EQ(snapshot.lower[1].bookmark, QByteArray(R"({"v":1})"));
    EXPECT_EQ(snapshot.lower[1].customName, QStringLiteral("Notes"));

    const auto written = json::parse(shortcutsFile::encode(snapshot));
    ASSERT_TRUE(written.has_value());
    EXPECT_FALSE(written->contains("hasPinnedOnce"));
    EXPECT_FALSE((*written)["lower"][0].contains("bookmark"));
    EXPECT_FALSE((*written)["lower"][0].contains("customName"));
    EXPECT_EQ((*written)["lower"][1]["bookmark"], "eyJ2IjoxfQ==");
    EXPECT_EQ((*written)["lower"][0]["id"], "6F9619FF-8B86-D011-B42D-00CF4FC964FF");
    EXPECT_EQ(shortcutsFile::decode(shortcutsFile::encode(snapshot)), snapshot);
}

TEST(ShortcutsFile, NullOptionalsCountAsAbsent) {
    const auto snapshot = shortcutsFile::decode(
        R"({"version":1,"hasPinnedOnce":null,"upper":[],"lower":[{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","name":"x","kind":0,"url":"https://x.org","customName":null,"bookmark":null}]})");
    EXPECT_FALSE(snapshot.hasPinnedOnce.has_value());
    EXPECT_FALSE(snapshot.lower[0].customName.has_value());
    EXPECT_FALSE(snapshot.lower[0].bookmark.has_value());
}

class ShortcutsFileRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(ShortcutsFileRefuses, TheWholeDocument) {
    EXPECT_ANY_THROW(shortcutsFile::decode(QByteArray(GetParam()))) << GetParam();
}

#define ITEM(fields) "{\"version\":1,\"upper\":[],\"lower\":[{" fields "}]}"
#define ID "\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964FF\","
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutsFileRefuses,
    ::testing::Values("not json", "[]", "{\"upper\":[],\"lower\":[]}", "{\"version\":2,\"upper\":[],\"lower\":[]}",
                      "{\"version\":1,\"lower\":[]}", "{\"version\":\"1\",\"upper\":[],\"lower\":[]}",
                      "{\"version\":1,\"hasPinnedOnce\":1,\"upper\":[],\"lower\":[]}",
                      ITEM(ID "\"name\":\"x\",\"kind\":4,\"url\":\"https://x.org\""),
                      ITEM(ID "\"name\":\"x\",\"kind\":\"0\",\"url\":\"https://x.org\""),
                      ITEM("\"id\":\"not-a-uuid\",\"name\":\"x\",\"kind\":0,\"url\":\"https://x.org\""),
                      ITEM("\"id\":\"{6F9619FF-8B86-D011-B42D-00CF4FC964FF}\",\"name\":\"x\",\"kind\":0,\"url\":\"https://x.org\""),
                      ITEM(ID "\"name\":\"x\",\"kind\":0,\"url\":\"\""), ITEM(ID "\"name\":\"x\",\"kind\":0"),
                      ITEM(ID "\"name\":\"\",\"kind\":0,\"url\":\"https://x.org\""),
                      ITEM(ID "\"name\":\"x\",\"kind\":0,\"url\":\"mailto:a@x.org\""),
                      ITEM(ID "\"name\":\"x\",\"kind\":2,\"url\":\"file:///tmp/x\""),
                      ITEM(ID "\"name\":\"x\",\"kind\":2,\"url\":\"file:///tmp/x\",\"bookmark\":\"@@not base64@@\""),
                      ITEM(ID "\"name\":\"x\",\"kind\":3,\"url\":\"/tmp/x\",\"bookmark\":\"eyJ2IjoxfQ==\""),
                      "{\"version\":1,\"upper\":[{\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964FF\",\"name\":\"x\",\"kind\":0,"
                      "\"url\":\"https://x.org\"}],\"lower\":[{\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964FF\",\"name\":\"y\","
                      "\"kind\":0,\"url\":\"https://y.org\"}]}"));
#undef ITEM
#undef ID

TEST(ShortcutsFile, ADocumentNestedFarDeeperThanWeWriteIsRefusedWhole) {
    const QByteArray deep = R"({"version":1,"upper":[],"lower":[],"deep":)" + QByteArray(100000, '[') +
                            QByteArray(100000, ']') + "}";
    EXPECT_THROW(shortcutsFile::decode(deep), DecodingError);
}

// Files far costlier than any document the app writes: each reads as damaged at once and
// is kept as it was. Built whole, each took seconds and hundreds of megabytes at every
// start.
TEST(ShortcutsFile, AFileOfMegabytesOfTinyValuesReadsAsDamagedAtOnce) {
    using hostileJson::replacing;
    using hostileJson::tinyValues;
    const Json document = *json::parse(kDocument);
    const QByteArray item = R"({"id":"8F9619FF-8B86-D011-B42D-00CF4FC964FF","name":"x","kind":0,"url":"https://x.org","x":)";
    const std::vector<hostileJson::HostileFile> files = {
        {"an ignored member of 16 MB of {}", hostileJson::withFirstMember(kDocument, "ignored", tinyValues())},
        {"a main member written twice", hostileJson::withFirstMember(kDocument, "lower", tinyValues())},
        {"an array at the top", tinyValues()},
        {"a list far too long", replacing(document, "upper", tinyValues())},
        {"a member nested too big", replacing(document, "upper", "[" + item + tinyValues() + "}]")},
    };
    test::TempFolder folder;
    hostileJson::expectEachRefusedCheaply(files, folder.file(QStringLiteral("shortcuts.json")), [](const QString& path) {
        try {
            shortcutsFile::read(path);
        } catch (const DecodingError&) {
            return true;
        }
        return false;
    });
}

// The lists are decoded item by item as they are read, each into its own list.
TEST(ShortcutsFile, BothListsReadBackInTheirOrder) {
    Json document = *json::parse(kDocument);
    document["upper"] = document["lower"];
    document["upper"][0]["id"] = "1F9619FF-8B86-D011-B42D-00CF4FC964FF";
    document["upper"][1]["id"] = "2F9619FF-8B86-D011-B42D-00CF4FC964FF";
    const auto snapshot = shortcutsFile::decode(json::dump(document));
    ASSERT_EQ(snapshot.upper.size(), 2u);
    ASSERT_EQ(snapshot.lower.size(), 2u);
    EXPECT_EQ(snapshot.upper[1].name, QStringLiteral("Notes"));
    EXPECT_EQ(snapshot.lower[0].name, QStringLiteral("example.com"));
    EXPECT_EQ(snapshot.upper[0].id, QUuid(QStringLiteral("1F9619FF-8B86-D011-B42D-00CF4FC964FF")));
    EXPECT_EQ(snapshot.lower[1].customName, QStringLiteral("Notes"));
}

}  // namespace
}  // namespace quillon
