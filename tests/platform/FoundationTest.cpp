/*
 * Checks the small value types, formatters, JSON readers, file calls and fake clock that stored
 * data passes through, one group of behaviours per test. Expected values are written out as
 * literals, so a change in a stored format shows up as a failing comparison. File calls report
 * trouble through a returned or passed-in error, while the typed JSON readers throw DecodingError.
 * Tests that touch the disk work in a temporary folder of their own; the time zone test changes
 * the environment of the whole process and clears TZ when it ends.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Uuid.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TimeZoneData.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

using namespace quillon;

TEST(Date, ConvertsBetweenReferenceAndUnixTime) {
    // The reference date is 2001-01-01 00:00:00 UTC, 978307200 seconds after the Unix epoch. One
    // day, one second and 500 ms later is therefore 86400 + 1.5 = 86401.5.
    EXPECT_DOUBLE_EQ(Date::fromUnix(978307200.0).seconds, 0.0);
    const QDateTime utc(QDate(2001, 1, 2), QTime(0, 0, 1, 500), Qt::UTC);
    EXPECT_DOUBLE_EQ(Date::fromDateTime(utc).seconds, 86401.5);
    EXPECT_EQ(Date(86401.5).toDateTime().toUTC(), utc);
}

TEST(TextFormat, ShortestDecimalAlwaysHasAFraction) {
    // Whole numbers gain ".0", so 1500 still reads as a floating-point value; in 1e300 the
    // exponent does that job and no ".0" is added.
    const std::pair<double, const char*> cases[] = {
        {1500.0, "1500.0"}, {0.1, "0.1"}, {-2.0, "-2.0"}, {1e300, "1e+300"}, {123.456, "123.456"}};
    for (auto [value, text] : cases) EXPECT_EQ(shortestDecimal(value), text) << value;
}

TEST(TextFormat, Iso8601CarriesOffsetOrZ) {
    // Checked before TZ is touched: with an unknown zone name the C library falls back to UTC, and
    // the failure would look like a formatting bug.
    ASSERT_TRUE(test::knowsTimeZone("Asia/Shanghai"));
    qputenv("TZ", "UTC");
    // The C library caches the zone, so each change of TZ is followed by tzset().
    tzset();
    EXPECT_EQ(iso8601WithFraction(Date(0.25)), QStringLiteral("2001-01-01T00:00:00.250Z"));
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    EXPECT_EQ(iso8601WithFraction(Date(0.0)), QStringLiteral("2001-01-01T08:00:00.000+08:00"));
    qunsetenv("TZ");
    tzset();
}

TEST(Uuid, ParsesOnlyTheCanonicalShape) {
    const QString upper = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    ASSERT_TRUE(parseUuid(upper));
    EXPECT_EQ(uuidString(*parseUuid(upper)), upper);
    EXPECT_EQ(uuidString(*parseUuid(upper.toLower())), upper);
    EXPECT_TRUE(parseUuid(QStringLiteral("00000000-0000-0000-0000-000000000000")));
    // In order: braces, no dashes, a non-hex G, empty text, and a last dash moved to the end,
    // which keeps the right length of 36 and so gets past a check of length alone.
    for (const char* bad : {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", "0F8FAD5BD9CB469FA16570867728950E",
                            "0F8FAD5B-D9CB-469F-A165-70867728950G", "", "0F8FAD5B-D9CB-469F-A16570867728950E-"}) {
        EXPECT_FALSE(parseUuid(QString::fromLatin1(bad))) << bad;
    }
}

TEST(Json, StrictReadersRefuseWrongTypes) {
    const Json object = Json::parse(R"({"b":true,"i":3,"big":18446744073709551615,"f":2.5,"s":"x","n":null,"one":1})");
    EXPECT_TRUE(json::boolAt(object, "b"));
    EXPECT_EQ(json::int64At(object, "i"), 3);
    // Widening is allowed: an integer reads as a double, though a fraction never reads as an
    // integer.
    EXPECT_DOUBLE_EQ(json::doubleAt(object, "i"), 3.0);
    EXPECT_THROW(json::boolAt(object, "one"), DecodingError);      // 1 is not a Boolean
    EXPECT_THROW(json::int64At(object, "f"), DecodingError);       // 2.5 is not an integer
    // 18446744073709551615 is 2^64 - 1, above the int64 maximum of 2^63 - 1; an unchecked cast
    // would turn it into -1.
    EXPECT_THROW(json::int64At(object, "big"), DecodingError);     // out of range
    EXPECT_THROW(json::stringAt(object, "i"), DecodingError);
    EXPECT_THROW(json::stringAt(object, "missing"), DecodingError);
    EXPECT_THROW(json::stringAt(object, "n"), DecodingError);
    // An explicit null counts as absent for an optional member, while the required reader above
    // throws on it.
    EXPECT_EQ(json::optional(object, "n"), nullptr);
    EXPECT_THROW(json::uuidAt(object, "s"), DecodingError);
    EXPECT_FALSE(json::parse("{not json"));
}

TEST(Json, WritesKeysInInsertionOrder) {
    Json object = Json::object();
    // Added in reverse alphabetical order, so a map that sorts its keys would fail here.
    object["zeta"] = 1;
    object["alpha"] = 1500.0;
    EXPECT_EQ(json::dump(object), QByteArray(R"({"zeta":1,"alpha":1500.0})"));
}

TEST(Files, AtomicWriteCreatesPrivateFileAndFolders) {
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("a/b/file.json"));
    // The call returns the error, if there was one, so false means the write succeeded. The first
    // write also has to create a and a/b; the second replaces an existing file.
    ASSERT_FALSE(files::writeAtomically(path, "one"));
    ASSERT_FALSE(files::writeAtomically(path, "two"));
    EXPECT_EQ(test::readFile(path), QByteArray("two"));
    EXPECT_EQ(test::fileMode(path), 0600);
    EXPECT_EQ(test::fileMode(folder.file(QStringLiteral("a/b"))), 0700);
    EXPECT_EQ(QDir(folder.file(QStringLiteral("a/b"))).entryList(QDir::Files).size(), 1);
}

TEST(Files, ReadReportsErrno) {
    test::TempFolder folder;
    Error error;
    EXPECT_FALSE(files::readAll(folder.file(QStringLiteral("missing")), &error));
    EXPECT_EQ(error.domain, kPosixDomain);
    EXPECT_EQ(error.code, ENOENT);
}

// What may sit in a data file's place: only a regular file (or a link to one) within
// the limit is read; anything else fails at once with the path in its sentence.
TEST(Files, ReadRefusesWhatIsNotASmallRegularFile) {
    test::TempFolder folder;
    const QString fifo = folder.file(QStringLiteral("preferences.json"));
    // Opening a FIFO for reading normally blocks until a writer appears, so the guard is there to
    // tell whether the read got stuck.
    test::FifoGuard guard(fifo);
    ASSERT_TRUE(guard.made());
    const QString zero = folder.file(QStringLiteral("mottos.json"));
    // /dev/zero never reaches an end, so a reader that followed the link without checking the file
    // type would go on reading.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = folder.file(QStringLiteral("shortcuts.json"));
    test::writeFile(huge, "{");
    // One byte over the default limit; extending by truncate leaves a hole, so the test doesn't
    // write that much data.
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), files::kDefaultReadLimit + 1), 0);  // sparse
    const QString small = folder.file(QStringLiteral("pomodoro.json"));
    test::writeFile(small, "{}");

    struct Case {
        QString path;
        int code;
    };
    for (const Case& c : {Case{fifo, EINVAL}, Case{zero, EINVAL}, Case{huge, EFBIG}, Case{folder.path(), EISDIR}}) {
        SCOPED_TRACE(c.path.toStdString());
        Error error;
        EXPECT_FALSE(files::readAll(c.path, &error));
        EXPECT_EQ(error.domain, kPosixDomain);
        EXPECT_EQ(error.code, c.code);
        // For a folder only the code is checked, not whether the sentence names the path.
        if (c.code != EISDIR) {
            EXPECT_TRUE(error.description.contains(c.path)) << error.description.toStdString();
        }
    }
    EXPECT_FALSE(guard.finish()) << "the read waited on the FIFO";

    // The limit is the caller's; a link to a regular file is read through.
    Error error;
    // The file holds two bytes: a limit of 1 refuses it and a limit of 2 reads it, so the limit is
    // inclusive.
    EXPECT_FALSE(files::readAll(small, &error, 1));
    EXPECT_EQ(error.code, EFBIG);
    const QString link = folder.file(QStringLiteral("link.json"));
    ASSERT_TRUE(QFile::link(small, link));
    EXPECT_EQ(files::readAll(link, nullptr, 2), QByteArray("{}"));
}

TEST(FakeTime, FiresDueTimersInDeadlineOrder) {
    // Declared before the timers, as is the list below, so both outlive the callbacks that refer
    // to them.
    FakeTime time(Date(100.0));
    std::vector<std::string> fired;
    auto everySecond = time.makeTimer();
    everySecond->setCallback([&] { fired.push_back("tick@" + std::to_string(static_cast<int>(time.now().seconds))); });
    auto once = time.makeTimer();
    once->setCallback([&] { fired.push_back("once@" + std::to_string(static_cast<int>(time.now().seconds))); });
    everySecond->start(1.0, true);
    once->start(1.5, false);
    // The clock goes from 100 to 102.2. Deadlines fall at 101 (tick), 101.5 (once) and 102 (tick);
    // the cast drops the fraction, so 101.5 is recorded as "once@101". Each callback sees the time
    // of its own deadline, not the final 102.2.
    time.advance(2.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@101", "once@101", "tick@102"}));
    EXPECT_FALSE(once->isActive());
    EXPECT_DOUBLE_EQ(time.now().seconds, 102.2);
    everySecond->stop();
    // Five more seconds would bring further ticks if stop() had left the repeating timer armed.
    time.advance(5);
    EXPECT_EQ(fired.size(), 3u);
}

TEST(Date, AbsurdStoredValuesAreClampedBeforeConversion) {
    // Converting a double beyond the integer's range is undefined behaviour in C++, so the value
    // has to be limited first, here to 8e15 ms either side of the Unix epoch.
    EXPECT_EQ(Date(1e300).toDateTime().toMSecsSinceEpoch(), 8'000'000'000'000'000LL);
    EXPECT_EQ(Date(-1e300).toDateTime().toMSecsSinceEpoch(), -8'000'000'000'000'000LL);
    EXPECT_EQ(Date(std::numeric_limits<double>::infinity()).toDateTime().toMSecsSinceEpoch(), 8'000'000'000'000'000LL);
    // NaN compares false with both bounds, so it needs a case of its own; it becomes the Unix
    // epoch, not the 2001 reference date.
    EXPECT_EQ(Date(std::nan("")).toDateTime().toMSecsSinceEpoch(), 0);
    EXPECT_FALSE(iso8601WithFraction(Date(1e300)).isEmpty());
}
