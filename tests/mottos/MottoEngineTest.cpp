/*
 * Exercises the motto rules as plain functions over a MottoSnapshot: each test builds a snapshot
 * from the fixtures, hands it to a MottoEngine operation that edits it in place, and reads back
 * the order, region and dates. Refusals arrive as a thrown MottoFailure whose kind names the
 * reason; expectFailure also checks that the snapshot is left as it was. Times are passed in as
 * Date values, so no clock or store takes part. Within a test the steps build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "mottos/model/MottoEngine.h"
#include "tests/mottos/MottoFixtures.h"

using namespace quillon;
using test::motto;
using test::mottoID;
using test::snapshotOf;
using test::texts;
using test::threeShown;
using Strings = std::vector<std::string>;
using Case = MottoFailure::Case;

namespace {

// Runs `operation` on a copy; expects it to fail with `kind` and leave the copy as it was.
template <typename Operation>
void expectFailure(const MottoSnapshot& snapshot, Case kind, Operation operation) {
    // The operation edits this copy, so the caller's snapshot remains as the reference for the
    // comparison at the end. ADD_FAILURE does not return, so that comparison runs even when
    // nothing was thrown.
    MottoSnapshot copy = snapshot;
    try {
        operation(copy);
        ADD_FAILURE() << "no failure";
    } catch (const MottoFailure& failure) {
        EXPECT_EQ(failure.kind(), kind);
    }
    EXPECT_EQ(copy, snapshot) << "a refused operation changes nothing";
}

}  // namespace

// Trimming covers Unicode blanks too: the ideographic space U+3000 and the paragraph separator
// U+2029 go from the ends, while the line break inside the text stays.
TEST(MottoEngineTest, ValidatedTrimsAndCountsTheTextAsTyped) {
    EXPECT_EQ(MottoEngine::validated(QStringLiteral("  abc  ")), "abc");
    EXPECT_EQ(MottoEngine::validated(QStringLiteral("\u3000line one\nline two\u2029")), "line one\nline two");

    // In a QString this family takes 8 UTF-16 units (three surrogate pairs and two joiners), so
    // thirty of them have a size() of 240 and still pass. The limit of 30 therefore counts visible
    // characters, not units or code points.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // one character, five code points
    QString thirtyEmoji;
    for (int i = 0; i < 30; ++i) thirtyEmoji += family;
    EXPECT_EQ(MottoEngine::validated(thirtyEmoji), thirtyEmoji);

    struct Refused {
        QString text;
        Case kind;
    };
    // These fix the order of the checks. 200 line breaks exceed the limit but are reported as
    // empty, so emptiness is judged first, on the trimmed text. Two blanks, 28 letters and two
    // blanks make 32 characters and are too long although only 28 would remain, so the length is
    // taken before trimming.
    const Refused cases[] = {
        {QStringLiteral("   "), Case::empty},
        {QString(200, QChar(u'\n')), Case::empty},
        {QString(31, QChar(u'a')), Case::tooLong},
        {QStringLiteral("  ") + QString(28, QChar(u'a')) + QStringLiteral("  "), Case::tooLong},
        {thirtyEmoji + family, Case::tooLong},
    };
    for (const Refused& refused : cases) {
        try {
            MottoEngine::validated(refused.text);
            ADD_FAILURE() << refused.text.toStdString();
        } catch (const MottoFailure& failure) {
            EXPECT_EQ(failure.kind(), refused.kind) << refused.text.toStdString();
        }
    }
}

TEST(MottoEngineTest, RenameChangesOnlyTheTextOfAnActiveMotto) {
    MottoSnapshot snapshot = threeShown();
    MottoEngine::rename(mottoID(2), QStringLiteral(" new "), snapshot);
    EXPECT_EQ(texts(snapshot.items), (Strings{"A", "new", "C"}));
    EXPECT_EQ(snapshot.items[1].createdAt, motto(2, "B").createdAt);

    // An archived motto is still in items, yet rename treats it as missing.
    MottoSnapshot withArchived = snapshotOf({motto(1, "A", MottoRegion::displayed, Date(9))});
    expectFailure(withArchived, Case::missing, [](MottoSnapshot& s) { MottoEngine::rename(mottoID(1), "x", s); });
    // Both the id and the text are bad here; the result is empty, so the text is checked before
    // the motto is looked up.
    expectFailure(threeShown(), Case::empty, [](MottoSnapshot& s) { MottoEngine::rename(mottoID(99), " ", s); });
}

TEST(MottoEngineTest, MoveWithinARegionCountsPositionsBeforeTheMove) {
    // This local Case hides the alias for MottoFailure::Case, which is why the failure kind is
    // spelled out in full further down.
    struct Case {
        int id;
        qsizetype index;
        Strings expected;
    };
    // The index names a gap in the list as it stands before the motto is taken out. Moving A to 3
    // puts it behind C, at final position 2; moving B to 1 or 2 names the gaps on either side of B
    // itself, so nothing changes.
    const Case cases[] = {
        {1, 3, {"B", "C", "A"}}, {3, 0, {"C", "A", "B"}}, {2, 1, {"A", "B", "C"}},
        {2, 2, {"A", "B", "C"}}, {1, 2, {"B", "A", "C"}}, {3, 3, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        MottoSnapshot snapshot = threeShown();
        MottoEngine::move(mottoID(c.id), MottoRegion::displayed, c.index, snapshot);
        EXPECT_EQ(texts(snapshot.itemsIn(MottoRegion::displayed)), c.expected) << c.id << " to " << c.index;
    }
    // Three mottos have the gaps 0 to 3, so -1 and 4 are the nearest values outside the range.
    for (qsizetype index : {-1, 4}) {
        expectFailure(threeShown(), MottoFailure::Case::invalidMove,
                      [index](MottoSnapshot& s) { MottoEngine::move(mottoID(1), MottoRegion::displayed, index, s); });
    }
}

TEST(MottoEngineTest, MoveAcrossRegionsInsertsBeforeTheMottoAtTheIndex) {
    // The hidden region holds only an archived motto, which does not count for positions: the
    // region is empty and 0 is its one gap.
    MottoSnapshot empty = snapshotOf({motto(1, "A"), motto(9, "archived", MottoRegion::hidden, Date(3)), motto(2, "B")});
    MottoEngine::move(mottoID(1), MottoRegion::hidden, 0, empty);
    EXPECT_EQ(texts(empty.items), (Strings{"archived", "B", "A"})) << "an empty region: appended at the very end";
    EXPECT_EQ(empty.items.last().region, MottoRegion::hidden);

    // Index 0 of the hidden region means the place in items just before X, not the start or end of
    // the whole list.
    MottoSnapshot hidden = snapshotOf({motto(1, "A"), motto(4, "X", MottoRegion::hidden), motto(5, "Y", MottoRegion::hidden)});
    MottoEngine::move(mottoID(1), MottoRegion::hidden, 0, hidden);
    EXPECT_EQ(texts(hidden.items), (Strings{"A", "X", "Y"}));
    EXPECT_EQ(texts(hidden.itemsIn(MottoRegion::hidden)), (Strings{"A", "X", "Y"}));
    EXPECT_EQ(hidden.items[0].createdAt, motto(1, "A").createdAt);

    MottoSnapshot archived = snapshotOf({motto(1, "A", MottoRegion::displayed, Date(3))});
    expectFailure(archived, MottoFailure::Case::missing,
                  [](MottoSnapshot& s) { MottoEngine::move(mottoID(1), MottoRegion::hidden, 0, s); });
}

TEST(MottoEngineTest, ArchiveRestoreAndDelete) {
    MottoSnapshot snapshot = snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "X", MottoRegion::hidden)});
    MottoEngine::archive(mottoID(1), Date(10), snapshot);
    // X is archived later (20 against 10), and archived() lists the latest first, so X precedes A
    // although A comes first in items.
    MottoEngine::archive(mottoID(3), Date(20), snapshot);
    EXPECT_EQ(texts(snapshot.archived()), (Strings{"X", "A"}));
    EXPECT_EQ(snapshot.items[0].region, MottoRegion::displayed) << "an archived motto keeps its place and region";
    expectFailure(snapshot, Case::missing, [](MottoSnapshot& s) { MottoEngine::archive(mottoID(1), Date(30), s); });
    expectFailure(snapshot, Case::missing, [](MottoSnapshot& s) { MottoEngine::restore(mottoID(2), std::nullopt, s); });

    // Without a region the motto returns to the one it had, but at the end of items rather than in
    // its old place: A, B, X becomes B, X, A.
    MottoEngine::restore(mottoID(1), std::nullopt, snapshot);
    EXPECT_EQ(texts(snapshot.itemsIn(MottoRegion::displayed)), (Strings{"B", "A"}));
    EXPECT_FALSE(snapshot.items.last().isArchived());
    // A given region overrides the stored one: X was hidden and comes back as displayed.
    MottoEngine::restore(mottoID(3), MottoRegion::displayed, snapshot);
    EXPECT_EQ(texts(snapshot.itemsIn(MottoRegion::displayed)), (Strings{"B", "A", "X"}));

    MottoEngine::archive(mottoID(2), Date(40), snapshot);
    MottoEngine::deleteItem(mottoID(2), snapshot);
    EXPECT_EQ(texts(snapshot.items), (Strings{"A", "X"})) << "archived mottos can be deleted";
    expectFailure(snapshot, Case::missing, [](MottoSnapshot& s) { MottoEngine::deleteItem(mottoID(2), s); });
}

// The sentences repeat limits that the engine enforces, such as the 30 characters of validated(),
// so a changed limit needs its sentence changed as well. MottoStore::error() shows the same text
// for a missing motto.
TEST(MottoEngineTest, FailureSentences) {
    EXPECT_EQ(MottoFailure(Case::empty).description(), "请输入座右铭");
    EXPECT_EQ(MottoFailure(Case::tooLong).description(), "最多 30 个字符，请缩短内容");
    EXPECT_EQ(MottoFailure(Case::missing).description(), "这句座右铭已不存在，请重新打开面板");
    EXPECT_EQ(MottoFailure(Case::invalidMove).description(), "无法移动到这个位置");
    EXPECT_EQ(MottoFailure(Case::invalidInterval).description(), QStringLiteral("切换间隔应为 5\u2013120 秒，以 5 秒递增"));
}
