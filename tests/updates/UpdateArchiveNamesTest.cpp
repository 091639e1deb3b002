// What names and links an update archive may hold, read straight from unpacking: a
// name stored in the DOS code page with its UTF-8 form in an Info-ZIP Unicode Path
// field (as zip tools on other systems write them) unpacks under the UTF-8 name, while
// a NUL byte or a name that leaves the tree is refused however it is spelt; a loop of
// links is named as such.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
// the UTF-8 flag clear: what a DOS-era or Windows zip tool writes.
QByteArray dosZip(const std::vector<StoredEntry>& entries) {
    QByteArray local;
    QByteArray central;
    for (const StoredEntry& entry : entries) {
        const quint32 crc = crc32Of(entry.data);
        const QByteArray common = le16(20) + le16(0) + le16(0) + le16(0) + le16(0x21) + le32(crc) + le32(quint32(entry.data.size())) +
                                  le32(quint32(entry.data.size())) + le16(quint16(entry.rawName.size())) + le16(quint16(entry.extra.size()));
        central += le32(0x02014b50) + le16(20) + common + le16(0) + le16(0) + le16(0) + le32(0) + le32(quint32(local.size())) +
                   entry.rawName + entry.extra;
        local += le32(0x04034b50) + common + entry.rawName + entry.extra + entry.data;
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
        {"a NUL byte in the Unicode name", {dos, "x", unicodePathField(QByteArray("na\xc3\xafve\0hidden.txt", 17), crc32Of(dos))},
         "an unsafe name"},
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
