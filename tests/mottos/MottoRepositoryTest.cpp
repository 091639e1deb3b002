/*
 * Checks how mottos are written to their JSON file, read back and refused when the file is bad.
 * Each test starts with a repository whose folder does not exist yet, then either saves through it
 * or puts raw bytes at its path. A load ends in one of three ways: nothing when there is no file,
 * a snapshot, or an exception. StorageFailure stands for content that cannot be accepted and
 * PlatformFailure for a path that cannot be used. Refused documents must stay in place byte for
 * byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/errors/PlatformFailure.h"
#include "core/errors/StorageFailure.h"
#include "mottos/storage/MottoRepository.h"
#include "tests/mottos/MottoFixtures.h"
#include "tests/platform/HostileJson.h"
#include "tests/support/TempFolders.h"

using namespace quillon;
using test::motto;
using test::snapshotOf;

namespace {

class MottoRepositoryTest : public ::testing::Test {
protected:
    // The members are initialised in this order and each builds on the one before, so they must
    // not be rearranged: the folder lies in the temporary one, the path in the folder, and the
    // repository takes the path.
    test::TempFolder temp;
    QString folder = temp.file(QStringLiteral("QuillonTodo"));
    QString path = folder + QStringLiteral("/mottos.json");
    MottoRepository repository{path};

    void write(const QByteArray& bytes) {
        // A test may write before any save has made the folder; if it already exists, this changes
        // nothing.
        QDir().mkpath(folder);
        test::writeFile(path, bytes);
    }
    // The state object around `items`, in a version-1 envelope unless told otherwise.
    void writeState(const QByteArray& state, const QByteArray& version = "1") {
        write("{\"version\":" + version + ",\"state\":" + state + "}");
    }
    // Only a StorageFailure is caught; any other exception escapes and fails the test. If the load
    // succeeds, the test is marked as failed and a placeholder is returned so that the caller can
    // go on.
    StorageFailure loadFailure() {
        try {
            repository.load();
        } catch (const StorageFailure& failure) {
            return failure;
        }
        ADD_FAILURE() << "the load succeeded";
        return StorageFailure::open({});
    }
};

// A complete, valid motto for pasting into documents. Pasting it twice gives two mottos with the
// same id, which the corrupt cases use.
const QByteArray kItem = R"({"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","text":"A","region":"displayed","createdAt":1.5})";

}  // namespace

TEST_F(MottoRepositoryTest, NoFileLoadsNothingAndTouchesNothing) {
    // An empty result, not an error, and loading does not create the folder either.
    EXPECT_FALSE(repository.load());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(MottoRepositoryTest, SaveCreatesTheFolderAndAPrivateFileThatLoadsBack) {
    MottoSnapshot snapshot = snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden, Date(812345678.123456))});
    snapshot.interval = 120;
    repository.save(snapshot);
    // Only the owner may read and write the file.
    EXPECT_EQ(test::fileMode(path), 0600);
    EXPECT_EQ(repository.load(), snapshot) << "archive times keep their fraction";

    const Json written = Json::parse(test::readFile(path).toStdString());
    EXPECT_EQ(written["version"], 1);
    // A motto that was never archived has no archive key at all, rather than one holding null.
    EXPECT_FALSE(written["state"]["items"][0].contains("archivedAt"));
    EXPECT_TRUE(written["state"].contains("showNewMottosInMenuBar"));
}

TEST_F(MottoRepositoryTest, ReadsOlderModesAndForgetsUnknownKeysOnTheNextSave) {
    // The mode "parallel" is read as horizontal, and the missing menu bar setting as true. Saving
    // then writes the current name and leaves out "extra".
    writeState(R"({"items":[)" + kItem + R"(],"mode":"parallel","interval":15,"extra":true})");
    const auto loaded = repository.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->mode, MottoDisplayMode::horizontal);
    EXPECT_TRUE(loaded->showNewMottosInMenuBar);
    repository.save(*loaded);
    const QByteArray rewritten = test::readFile(path);
    EXPECT_TRUE(rewritten.contains("\"mode\":\"horizontal\""));
    EXPECT_FALSE(rewritten.contains("extra"));
}

TEST_F(MottoRepositoryTest, DocumentsThatDoNotDecodeOrBreakARuleAreCorrupt) {
    // Besides text that does not decode, these hold a version given as a string, the intervals 7
    // and 0, a repeated id and a motto with a leading space. The version 2 document also has an
    // unknown mode and counts as corrupt; with a valid state, version 2 is reported as unsupported
    // instead.
    const QByteArray documents[] = {
        "",
        "{}",
        "not json",
        R"({"version":"1","state":{"items":[],"mode":"vertical","interval":15}})",
        R"({"version":2,"state":{"items":[],"mode":"sideways","interval":15}})",
        R"({"version":1,"state":{"items":[],"mode":"vertical","interval":7}})",
        R"({"version":1,"state":{"items":[],"mode":"vertical","interval":0}})",
        R"({"version":1,"state":{"items":[)" + kItem + "," + kItem + R"(],"mode":"vertical","interval":15}})",
        R"({"version":1,"state":{"items":[{"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","text":" A","region":"displayed","createdAt":1}],"mode":"vertical","interval":15}})",
    };
    for (const QByteArray& document : documents) {
        write(document);
        EXPECT_EQ(loadFailure(), StorageFailure::corruptData()) << document.toStdString();
        EXPECT_EQ(test::readFile(path), document) << "the file is never touched";
    }
}

// Files far costlier than any the app writes: each reads as damaged at once and is kept
// as it was. Built whole, each took seconds and hundreds of megabytes at every start.
TEST_F(MottoRepositoryTest, AFileOfMegabytesOfTinyValuesReadsAsDamagedAtOnce) {
    using hostileJson::replacing;
    using hostileJson::tinyValues;
    const QByteArray state = R"({"items":[)" + kItem + R"(],"mode":"vertical","interval":15})";
    const QByteArray text = R"({"version":1,"state":)" + state + "}";
    const Json document = *json::parse(text);
    const Json stateObject = document["state"];
    const QByteArray bigItem = R"({"id":"ABCDEF01-2345-6789-ABCD-EF0123456789","x":)" + tinyValues() + "}";
    // The same bulk sits at a different depth in each file, from the top level down to a single
    // motto, so a check at one level alone would let some through.
    const std::vector<hostileJson::HostileFile> files = {
        {"an ignored member of 16 MB of {}", hostileJson::withFirstMember(text, "ignored", tinyValues())},
        {"a main member written twice", hostileJson::withFirstMember(text, "state", R"({"items":)" + tinyValues() + "}")},
        {"an array at the top", tinyValues()},
        {"the mottos far too many", replacing(document, "state", replacing(stateObject, "items", tinyValues()))},
        {"a member nested too big", replacing(document, "state", hostileJson::withFirstMember(state, "x", tinyValues()))},
        {"a motto too big", replacing(document, "state", replacing(stateObject, "items", "[" + bigItem + "]"))},
    };
    QDir().mkpath(folder);
    // The callback answers true only for corrupt data; a load that succeeds or fails with another
    // StorageFailure counts as not refused.
    hostileJson::expectEachRefusedCheaply(files, path, [this](const QString&) {
        try {
            repository.load();
        } catch (const StorageFailure& failure) {
            return failure == StorageFailure::corruptData();
        }
        return false;
    });
    // Members a later version may add still read, beside the mottos.
    write(R"({"later":[1,{"a":[]}],"version":1,"state":{"items":[)" + kItem + R"(,{"id":"ABCDEF01-2345-6789-ABCD-EF0123456780","text":"B","region":"hidden","createdAt":2,"later":{}}],"mode":"vertical","interval":15}})");
    // Unknown members at the top level and inside a motto are skipped, so it is not their mere
    // presence that gets the files above refused.
    const auto loaded = repository.load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->items.size(), 2);
    EXPECT_EQ(loaded->items[1].text, QStringLiteral("B"));
}

TEST_F(MottoRepositoryTest, AnotherVersionIsReportedWithTheVersion) {
    writeState(R"({"items":[],"mode":"vertical","interval":15})", "2");
    const StorageFailure failure = loadFailure();
    EXPECT_EQ(failure, StorageFailure::unsupportedVersion(2));
    EXPECT_EQ(failure.description(), "数据版本 2 高于当前应用支持的版本");
}

TEST_F(MottoRepositoryTest, AFolderAtThePathIsAReadErrorNotAMissingFile) {
    // Makes a folder named mottos.json. Something is there, so the load must throw instead of
    // returning the empty result that means no file.
    QDir().mkpath(path);
    EXPECT_THROW(repository.load(), PlatformFailure);
}

TEST_F(MottoRepositoryTest, AFailedSaveKeepsTheOldFile) {
    const MottoSnapshot good = snapshotOf({motto(1, "A")});
    repository.save(good);
    const QByteArray before = test::readFile(path);

    MottoSnapshot invalid = good;
    // An interval of 7 breaks a rule on saving just as on loading, and it must be refused before
    // the existing file is changed.
    invalid.interval = 7;
    EXPECT_THROW(repository.save(invalid), StorageFailure);
    EXPECT_EQ(test::readFile(path), before);

    // A file where the folder should be: the folder cannot be made.
    test::writeFile(temp.file(QStringLiteral("blocker")), "x");
    // The parent of this path is an ordinary file, so the failure comes from the file system and
    // not from the snapshot, which was saved without trouble above.
    MottoRepository blocked(temp.file(QStringLiteral("blocker/mottos.json")));
    EXPECT_THROW(blocked.save(good), PlatformFailure);
}
