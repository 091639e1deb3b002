// The one nesting bound every reader of stored or received JSON goes through: a valid
// text nested deeper than any file we write is refused as damaged instead of
// overflowing the stack in the parser, in copies or in destruction.
#include <QDir>
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonNesting.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// `depth` arrays around `core`: "[[[core]]]".
QByteArray arrays(int depth, const QByteArray& core = "1") {
    return QByteArray(depth, '[') + core + QByteArray(depth, ']');
}

// `depth` levels alternating objects and arrays: {"k":[{"k":[...]}]}.
QByteArray mixed(int depth) {
    QByteArray open, close;
    for (int level = 0; level < depth; ++level) {
        open += level % 2 == 0 ? QByteArray(R"({"k":)") : QByteArray("[");
        close.prepend(level % 2 == 0 ? '}' : ']');
    }
    return open + "null" + close;
}

int depthOf(const Json& value) {
    int depth = 0;
    for (const Json* current = &value; current->is_structured() && !current->empty(); ++depth) {
        current = current->is_array() ? &current->front() : &current->begin().value();
    }
    return depth;
}

}  // namespace

TEST(JsonNesting, AcceptsUpToTheBoundAndRefusesOneLevelMore) {
    const int bound = json::kMaximumNesting;
    const struct {
        const char* what;
        QByteArray text;
        bool readable;
    } cases[] = {
        {"arrays at the bound", arrays(bound), true},
        {"arrays one deeper", arrays(bound + 1), false},
        {"objects and arrays at the bound", mixed(bound), true},
        {"objects and arrays one deeper", mixed(bound + 1), false},
        {"the crafted motto text, 100,000 deep", arrays(100000), false},
        {"objects 100,000 deep", mixed(100000), false},
        // Closing brackets before the opening ones lend no depth.
        {"stray closers before a deep text", QByteArray(bound, ']') + arrays(bound + 1), false},
        {"an unclosed deep text", QByteArray(100000, '['), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::nestsWithin(c.text), c.readable) << c.what;
        const std::optional<Json> parsed = json::parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.readable) << c.what;
        if (parsed) {
            EXPECT_EQ(depthOf(*parsed), bound) << c.what;
            const Json copy = *parsed;  // copies recurse too; within the bound they are safe
            EXPECT_EQ(copy, *parsed) << c.what;
        }
    }
}

TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
    const QByteArray deepText = QByteArray(100000, '[') + QByteArray(100000, '{');
    const struct {
        const char* what;
        QByteArray text;
        bool withinOne;  // nests no deeper than one level
    } cases[] = {
        {"brackets in a string", R"([")" + deepText + R"("])", true},
        {"brackets in a key", R"({")" + deepText + R"(":1})", true},
        {"an escaped quote keeps the string open", R"(["\"[[[[","x"])", true},
        {"escaped backslash, then the string ends", R"(["\\",[1]])", false},
        {"escaped backslash and quote", R"(["\\\"[[[",1])", true},
        {"a unicode escape", R"(["\u005b[[",1])", true},
        {"multibyte text around brackets", "[\"\xE5\xBA\xA7[\xE5\x8F\xB3\",\"\xF0\x9F\x98\x80{\"]", true},
        {"two siblings one level deep", "[1],[2]", true},
        {"a sibling array", "[[1],[2]]", false},
    };
    for (const auto& c : cases) EXPECT_EQ(json::nestsWithin(c.text, 1), c.withinOne) << c.what;

    // A string full of brackets still reads, whatever its length.
    const std::optional<Json> parsed = json::parse(R"({"text":")" + deepText + R"("})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(json::stringAt(*parsed, "text").size(), deepText.size());
}

TEST(JsonNesting, ADeepInfoJsonLeavesTheBundleWithoutInformation) {
    test::TempFolder folder;
    const QString bundlePath = folder.file(QStringLiteral("Deep.app"));
    ASSERT_TRUE(QDir().mkpath(bundlePath));
    test::writeFile(bundlePath + QStringLiteral("/Info.json"),
                    R"({"CFBundleIdentifier":"app.quillon.todo","deep":)" + arrays(100000) + "}");
    const std::optional<Bundle> bundle = Bundle::at(bundlePath);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->info(), Json::object());
}
