/*
 * Checks the motto snapshot as a plain value, with no store or panel: the lists derived from its
 * items, its starting values, the rules validate() applies, and its JSON form. Validity goes
 * through isValid, which turns a thrown StorageFailure into a bool so that good and bad samples
 * can be looped over. The coding tests write a snapshot and read it back, read older JSON into
 * present values, and expect malformed JSON to end in DecodingError. Each test builds its own
 * snapshots, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "core/errors/StorageFailure.h"
#include "mottos/model/MottoSnapshot.h"
#include "tests/mottos/MottoFixtures.h"

using namespace quillon;
using test::motto;
using test::snapshotOf;
using test::texts;
using Strings = std::vector<std::string>;

namespace {

// validate() reports by throwing, so a normal return means valid. The failure must also equal
// corruptData(), or the test fails even where false was expected.
bool isValid(const MottoSnapshot& snapshot) {
    try {
        snapshot.validate();
        return true;
    } catch (const StorageFailure& failure) {
        EXPECT_EQ(failure, StorageFailure::corruptData());
        return false;
    }
}

}  // namespace

TEST(MottoSnapshotTest, DerivedListsKeepStoredOrderAndListArchivedNewestFirst) {
    const MottoSnapshot snapshot = snapshotOf({
        motto(1, "A"),
        motto(2, "X", MottoRegion::hidden),
        motto(3, "old", MottoRegion::displayed, Date(100)),
        motto(4, "B"),
        motto(5, "tie-first", MottoRegion::hidden, Date(200)),
        motto(6, "tie-second", MottoRegion::displayed, Date(200)),
        motto(7, "Y", MottoRegion::hidden),
    });
    EXPECT_EQ(texts(snapshot.itemsIn(MottoRegion::displayed)), (Strings{"A", "B"}));
    EXPECT_EQ(texts(snapshot.itemsIn(MottoRegion::hidden)), (Strings{"X", "Y"}));
    EXPECT_EQ(texts(snapshot.active()), (Strings{"A", "X", "B", "Y"}));
    // The later date comes first; the two mottos archived at Date(200) keep their stored order, so
    // the sort has to be stable.
    EXPECT_EQ(texts(snapshot.archived()), (Strings{"tie-first", "tie-second", "old"}));
    // B is fourth in items but second among the unarchived displayed mottos, so its position is 1:
    // positions count within a region and skip archived items.
    EXPECT_EQ(snapshot.position(test::mottoID(4), MottoRegion::displayed), 1);
    EXPECT_FALSE(snapshot.position(test::mottoID(3), MottoRegion::displayed)) << "archived mottos are never listed";
}

TEST(MottoSnapshotTest, StartsEmptyVerticalAtFifteenSecondsShowingNewMottos) {
    const MottoSnapshot initial = MottoSnapshot::initial();
    EXPECT_TRUE(initial.items.isEmpty());
    EXPECT_EQ(initial.mode, MottoDisplayMode::vertical);
    EXPECT_EQ(initial.interval, 15);
    EXPECT_TRUE(initial.showNewMottosInMenuBar);
}

TEST(MottoSnapshotTest, ValidateChecksIntervalIdsAndTexts) {
    for (int interval : {5, 15, 120}) {
        MottoSnapshot snapshot;
        snapshot.interval = interval;
        EXPECT_TRUE(isValid(snapshot)) << interval;
    }
    // Together with the accepted values these fit steps of five from 5 to 120: 4 is too low, 7 is
    // off the step, 125 is on it but too high.
    for (int interval : {0, 4, 7, 125, 130, -5}) {
        MottoSnapshot snapshot;
        snapshot.interval = interval;
        EXPECT_FALSE(isValid(snapshot)) << interval;
    }

    MottoItem archivedTwin = motto(1, "twin", MottoRegion::hidden, Date(5));
    EXPECT_FALSE(isValid(snapshotOf({motto(1, "A"), archivedTwin}))) << "one id twice, one of them archived";

    // The limit counts characters, not UTF-8 bytes: this text would take 240 bytes and passes,
    // while the same text with one character more is refused below.
    const QString eighty(80, QChar(u'字'));
    EXPECT_TRUE(isValid(snapshotOf({motto(1, eighty)})));
    EXPECT_TRUE(isValid(snapshotOf({motto(1, "two\nlines")}))) << "inner line breaks are allowed";
    for (const QString& bad : {QString(), eighty + u'字', QStringLiteral(" leading"), QStringLiteral("trailing\n"),
                               QStringLiteral("ideographic\u3000")}) {
        EXPECT_FALSE(isValid(snapshotOf({motto(1, bad)}))) << bad.toStdString();
    }
}

TEST(MottoCodingTest, WritesTheStoredFormAndReadsItBack) {
    // The fraction .125 is exact in binary, so the date can be compared for equality after the
    // round trip.
    MottoSnapshot snapshot = snapshotOf({motto(1, "A"), motto(2, "gone", MottoRegion::hidden, Date(812345678.125))});
    snapshot.mode = MottoDisplayMode::horizontal;
    snapshot.interval = 30;
    snapshot.showNewMottosInMenuBar = false;

    const Json object = snapshot.toJson();
    // Comparing the whole text pins key order and number format too. An unarchived motto has no
    // archivedAt key at all.
    EXPECT_EQ(object.dump(),
              R"({"items":[{"id":"10000001-0000-0000-0000-000000000000","text":"A","region":"displayed","createdAt":700000001.0},)"
              R"({"id":"10000002-0000-0000-0000-000000000000","text":"gone","region":"hidden","createdAt":700000002.0,"archivedAt":812345678.125}],)"
              R"("mode":"horizontal","interval":30,"showNewMottosInMenuBar":false})");
    EXPECT_EQ(MottoSnapshot::fromJson(object), snapshot);
}

TEST(MottoCodingTest, ReadsOlderModeNamesTheMissingFlagAndLowerCaseIds) {
    // A null archivedAt reads as not archived, and a whole number is accepted as a date.
    const Json object = Json::parse(R"({"items":[{"id":"abcdef01-2345-6789-abcd-ef0123456789","text":"A",
        "region":"hidden","createdAt":1,"archivedAt":null}],"mode":"scrolling","interval":15})");
    const MottoSnapshot snapshot = MottoSnapshot::fromJson(object);
    EXPECT_EQ(snapshot.mode, MottoDisplayMode::horizontal);
    EXPECT_TRUE(snapshot.showNewMottosInMenuBar);
    ASSERT_EQ(snapshot.items.size(), 1);
    EXPECT_EQ(snapshot.items[0].id, QUuid::fromString(QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789")));
    EXPECT_FALSE(snapshot.items[0].isArchived());

    EXPECT_EQ(decodeMottoDisplayMode(QStringLiteral("parallel")), MottoDisplayMode::horizontal);
    EXPECT_FALSE(mottoDisplayModeNamed(QStringLiteral("scrolling"))) << "only decoding knows the older names";
}

TEST(MottoCodingTest, RefusesUnknownNamesAndWrongShapes) {
    try {
        decodeMottoDisplayMode(QStringLiteral("Vertical"));
        ADD_FAILURE() << "a case name in capitals is not a mode";
    } catch (const DecodingError& error) {
        EXPECT_STREQ(error.what(), "Unknown motto display mode: Vertical");
    }
    // Each text is well-formed JSON, so the refusal comes from its shape: a missing interval or
    // createdAt, a wrong type, a bad id or an unknown region.
    const char* broken[] = {
        R"({"items":[],"mode":"vertical"})",
        R"({"items":{},"mode":"vertical","interval":15})",
        R"({"items":[],"mode":"vertical","interval":"15"})",
        R"({"items":[],"mode":"vertical","interval":15,"showNewMottosInMenuBar":1})",
        R"({"items":[{"id":"not-a-uuid","text":"A","region":"displayed","createdAt":1}],"mode":"vertical","interval":15})",
        R"({"items":[{"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","text":"A","region":"shown","createdAt":1}],"mode":"vertical","interval":15})",
        R"({"items":[{"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","text":"A","region":"hidden"}],"mode":"vertical","interval":15})",
    };
    for (const char* text : broken) EXPECT_THROW(MottoSnapshot::fromJson(Json::parse(text)), DecodingError) << text;
}
