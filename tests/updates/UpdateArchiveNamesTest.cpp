// What names and links an update archive may hold, read straight from unpacking: a
// name stored in the DOS code page with its UTF-8 form in an Info-ZIP Unicode Path
// field (as zip tools on other systems write them) unpacks under the UTF-8 name, while
// a NUL byte in a stored name or a name that leaves the tree is refused however it is
// spelt, a Unicode Path field libzip ignores leaves the stored name; a loop of
// links is named as such.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"
#include "updates/linux/UpdateArchive.h"
#include "updates/linux/UpdateArchiveWriter.h"

namespace quillon {
namespace {

quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

QByteArray le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// An Info-ZIP Unicode Path field (0x7075, version 1) naming `utf8` for the raw name whose
// CRC-32 is `rawCrc`.
QByteArray unicodePathField(const QByteArray& utf8, quint32 rawCrc) {
    const QByteArray body = QByteArray(1, '\1') + le32(rawCrc) + utf8;
    return le16(0x7075) + le16(quint16(body.size())) + body;
}

struct StoredEntry {
    QByteArray rawName;
    QByteArray data;
    QByteArray extra;  // the same in the local and the central header
};

// A zip of stored (uncompressed) files made by "MS-DOS" (no Unix modes), names as given,
// the UTF-8 flag clear: what a DOS-era or Windows zip tool writes. With `dataDescriptor`
// each entry's data is followed by a data descriptor (flag bit 3) while its local header
// leaves the CRC-32 and compressed size at 0 but still carries the size, as bsdtar
// writes them.
QByteArray dosZip(const std::vector<StoredEntry>& entries, bool dataDescriptor = false) {
    QByteArray local;
    QByteArray central;
    for (const StoredEntry& entry : entries) {
        const quint32 crc = crc32Of(entry.data);
        const auto size = quint32(entry.data.size());
        const QByteArray sizes = le32(crc) + le32(size) + le32(size);
        const QByteArray head = le16(20) + le16(dataDescriptor ? 0x08 : 0) + le16(0) + le16(0) + le16(0x21);
        const QByteArray names = le16(quint16(entry.rawName.size())) + le16(quint16(entry.extra.size()));
        central += le32(0x02014b50) + le16(20) + head + sizes + names + le16(0) + le16(0) + le16(0) + le32(0) +
                   le32(quint32(local.size())) + entry.rawName + entry.extra;
        const QByteArray localSizes = dataDescriptor ? le32(0) + le32(0) + le32(size) : sizes;
        local += le32(0x04034b50) + head + localSizes + names + entry.rawName + entry.extra + entry.data;
        if (dataDescriptor) local += le32(0x08074b50) + sizes;
    }
    const auto count = quint16(entries.size());
    return local + central + le32(0x06054b50) + le16(0) + le16(0) + le16(count) + le16(count) + le32(quint32(central.size())) +
           le32(quint32(local.size())) + le16(0);
}

class UpdateArchiveNames : public ::testing::Test {
protected:
    test::TempFolder folders;
    QString staging = folders.file(QStringLiteral("staging"));
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(staging)); }

    std::optional<UpdateError> unpack(const QByteArray& archive) { return unpackUpdateArchive(archive, staging); }
};

TEST_F(UpdateArchiveNames, ADosNameWithItsUnicodePathUnpacksUnderTheUtf8Name) {
    // "Café Ñandú.txt" in code page 437, and its UTF-8 form beside it.
    const QByteArray dos = "Caf\x82 \xa5" "and\xa3.txt";
    const QString utf8 = QStringLiteral("Caf\u00e9 \u00d1and\u00fa.txt");
    const QByteArray archive = dosZip({{dos, "hello", unicodePathField(utf8.toUtf8(), crc32Of(dos))},
                                       {"plain.txt", "plain", {}}});
    const auto error = unpack(archive);
    ASSERT_FALSE(error.has_value()) << error->description.toStdString();
    EXPECT_EQ(test::readFile(staging + QLatin1Char('/') + utf8), QByteArray("hello"));
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/plain.txt")), QByteArray("plain"));
    EXPECT_EQ(QDir(staging).entryList(QDir::Files).size(), 2);
}

TEST_F(UpdateArchiveNames, ANulByteOrAnEscapeIsRefusedHoweverTheNameIsSpelt) {
    const QByteArray dos = "na\x82ve.txt";
    const struct {
        const char* what;
        StoredEntry entry;
        const char* error;
    } cases[] = {
        {"a NUL byte in the stored name under a clean Unicode name",
         {QByteArray("na\0ve.txt", 9), "x", unicodePathField("naive.txt", crc32Of(QByteArray("na\0ve.txt", 9)))}, "an unsafe name"},
        {"a Unicode name that climbs out", {dos, "x", unicodePathField("../outside.txt", crc32Of(dos))}, "an unsafe name"},
        {"a Unicode name that is absolute", {dos, "x", unicodePathField("/tmp/outside.txt", crc32Of(dos))}, "an unsafe name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        const auto error = unpack(dosZip({c.entry}));
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->description.contains(QLatin1String(c.error))) << error->description.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("outside.txt"))));
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/outside.txt")));
}

TEST_F(UpdateArchiveNames, AUnicodePathMadeForOtherBytesIsIgnored) {
    // Its CRC-32 names another raw name: the field is stale, and the stored name stands
    // (read in the DOS code page, as libzip guesses it).
    const QByteArray dos = "r\x82sum\x82.txt";
    const auto error = unpack(dosZip({{dos, "cv", unicodePathField("../elsewhere.txt", crc32Of("other"))}}));
    ASSERT_FALSE(error.has_value()) << error->description.toStdString();
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/r\u00e9sum\u00e9.txt")), QByteArray("cv"));
}

// libzip reads only an entry's first Unicode Path field, and only when it is version 1,
// made for the stored bytes, not empty and UTF-8: any other leaves the stored name,
// and the archive unpacks under it rather than being called unsafe for a name that
// would never be written.
TEST_F(UpdateArchiveNames, AUnicodePathLibzipIgnoresLeavesTheStoredName) {
    const QByteArray dos = "r\x82sum\x82.txt";
    const quint32 crc = crc32Of(dos);
    const QByteArray versionTwo = le16(0x7075) + le16(5 + 9) + QByteArray(1, '\2') + le32(crc) + "other.txt";
    const struct {
        const char* what;
        QByteArray extra;
    } cases[] = {
        {"a name that is not UTF-8", unicodePathField("caf\xe9.txt", crc)},
        {"a name with a control byte", unicodePathField("a\x01b.txt", crc)},
        {"a name with a NUL byte", unicodePathField(QByteArray("na\xc3\xafve\0hidden.txt", 17), crc)},
        {"a cut-short UTF-8 sequence", unicodePathField("cafe\xc3", crc)},
        {"an empty name", unicodePathField("", crc)},
        {"another version", versionTwo},
        {"a stale first field before a good one", unicodePathField("stale.txt", crc32Of("other")) + unicodePathField("good.txt", crc)},
        {"a bad first field before a good one", unicodePathField("\xff.txt", crc) + unicodePathField("good.txt", crc)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        const auto error = unpack(dosZip({{dos, "cv", c.extra}}));
        ASSERT_FALSE(error.has_value()) << error->description.toStdString();
        EXPECT_EQ(QDir(staging).entryList(QDir::Files), QStringList{QStringLiteral("r\u00e9sum\u00e9.txt")});
    }
}

// bsdtar ends each entry with a data descriptor and fills the local header's sizes too;
// unzip, Python and bsdtar itself read such archives, and so does the update.
TEST_F(UpdateArchiveNames, EntriesEndingInADataDescriptorUnpack) {
    const QByteArray archive = dosZip({{"QuillonTodo.app/", "", {}}, {"QuillonTodo.app/Info.json", "{}", {}}, {"notes.txt", "n", {}}},
                                      true);
    const auto error = unpack(archive);
    ASSERT_FALSE(error.has_value()) << error->description.toStdString();
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/QuillonTodo.app/Info.json")), QByteArray("{}"));
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/notes.txt")), QByteArray("n"));
}

// The same from bsdtar itself, compressed, with a link inside the tree, packed from inside
// the bundle as an update is (`bsdtar -a -cf u.zip -C QuillonTodo.app .`): Info.json and
// bin/ at the root, every name after "./", and the "./" entry itself.
TEST_F(UpdateArchiveNames, AnArchiveWrittenByBsdtarFromInsideTheBundleUnpacksAtTheRoot) {
    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    if (bsdtar.isEmpty()) GTEST_SKIP() << "bsdtar is not installed (package libarchive-tools)";
    const QString tree = folders.file(QStringLiteral("tree/QuillonTodo.app"));
    QDir().mkpath(tree + QStringLiteral("/bin"));
    const QByteArray info = QByteArray("{\"CFBundleIdentifier\": \"x\"}").repeated(40);
    test::writeFile(tree + QStringLiteral("/Info.json"), info);
    test::writeFile(tree + QStringLiteral("/bin/run"), "#!/bin/sh\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("../Info.json"), tree + QStringLiteral("/bin/info")));
    const QString zip = folders.file(QStringLiteral("update.zip"));
    QProcess process;
    process.start(bsdtar, {QStringLiteral("-a"), QStringLiteral("-cf"), zip, QStringLiteral("-C"), tree, QStringLiteral(".")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(test::readFile(zip).contains("./Info.json")) << "bsdtar no longer writes names after ./";

    const auto error = unpack(test::readFile(zip));
    ASSERT_FALSE(error.has_value()) << error->description.toStdString();
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/Info.json")), info);
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/bin/run")), QByteArray("#!/bin/sh\n"));
    EXPECT_EQ(QFileInfo(staging + QStringLiteral("/bin/info")).symLinkTarget(),
              QFileInfo(staging + QStringLiteral("/Info.json")).absoluteFilePath());
    QStringList atTheRoot = QDir(staging).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    atTheRoot.sort();
    EXPECT_EQ(atTheRoot, (QStringList{QStringLiteral("Info.json"), QStringLiteral("bin")}));
}

// A leading "./" is the root, and so is the "./" entry; "." anywhere else, or a name that
// still climbs out after it, is refused.
TEST_F(UpdateArchiveNames, ALeadingDotSlashIsTheRoot) {
    const auto opened = unpack(dosZip({{"./", "", {}}, {"./Info.json", "{}", {}}, {"./bin/", "", {}}, {"./bin/run", "r", {}}}, true));
    ASSERT_FALSE(opened.has_value()) << opened->description.toStdString();
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/Info.json")), QByteArray("{}"));
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/bin/run")), QByteArray("r"));

    for (const QByteArray& name : {QByteArray("./../outside.txt"), QByteArray("././x"), QByteArray("a/./b"), QByteArray("."),
                                   QByteArray(".//x"), QByteArray("./a/../../outside.txt"), QByteArray("./.")}) {
        SCOPED_TRACE(name.toStdString());
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        const auto error = unpack(dosZip({{name, "x", {}}}));
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->description.contains(QLatin1String("an unsafe name"))) << error->description.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("outside.txt"))));
    }
    // The root is a folder: a "./" entry that is a file or a link names nothing.
    for (const mode_t mode : {mode_t(0100644), mode_t(0120777)}) {
        const auto error = unpack(*writeUpdateArchive({{QStringLiteral("./"), "x", mode}}));
        ASSERT_TRUE(error.has_value()) << mode;
        EXPECT_TRUE(error->description.contains(QLatin1String("an unsafe name"))) << error->description.toStdString();
    }
}

TEST_F(UpdateArchiveNames, ALinkLoopSaysSoAndALinkOutSaysItLeaves) {
    const struct {
        const char* what;
        std::vector<UpdateArchiveEntry> links;
        const char* error;
    } cases[] = {
        {"two links naming each other", {{QStringLiteral("a"), "b/x", 0120777}, {QStringLiteral("b"), "a/x", 0120777}}, "a link loops"},
        {"a link naming itself", {{QStringLiteral("self"), "self", 0120777}}, "a link loops"},
        {"a link out", {{QStringLiteral("out"), "../outside", 0120777}}, "a link leaves the tree"},
        {"a loop that climbs out first", {{QStringLiteral("up"), "../up", 0120777}}, "a link leaves the tree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        const auto error = unpack(*writeUpdateArchive(c.links));
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->description.contains(QLatin1String(c.error))) << error->description.toStdString();
    }
}

}  // namespace
}  // namespace quillon
