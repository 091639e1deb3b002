// A bundle whose Info.json is damaged (cut short, nested too deep, not an object) or
// cannot be read (a FIFO, a link to /dev/zero, a file over 16 MiB, a dangling link)
// keeps the channel its intact file gives, so the app keeps its data and log folders,
// and it says so on standard error and in the event log. Reading never waits on a FIFO.
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/environment/AppEnvironment.h"
#include "core/environment/BundleInfoReport.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/FakeTime.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// A bundle whose Info.json `plant` makes.
std::optional<Bundle> bundleWith(const test::TempFolder& folder, const QString& name, const std::function<void(const QString&)>& plant) {
    const QString path = folder.file(name + QStringLiteral(".app"));
    EXPECT_TRUE(QDir().mkpath(path));
    plant(path + QStringLiteral("/Info.json"));
    return Bundle::at(path);
}

std::optional<Bundle> bundleWithInfo(const test::TempFolder& folder, const QString& name, const QByteArray& info) {
    return bundleWith(folder, name, [&](const QString& path) { test::writeFile(path, info); });
}

std::function<void(const QString&)> writing(const QByteArray& info) {
    return [info](const QString& path) { test::writeFile(path, info); };
}

}  // namespace

TEST(DamagedBundleInfo, KeepsTheChannelOfTheIntactFileAndSaysSo) {
    const QByteArray intact = test::readFile(QStringLiteral(QUILLON_BUILT_INFO_JSON));
    ASSERT_FALSE(intact.isEmpty());
    test::TempFolder folder;
    const LibraryFolders library = LibraryFolders::underRoot(folder.path());
    const std::optional<Bundle> good = bundleWithInfo(folder, QStringLiteral("Good"), intact);
    ASSERT_TRUE(good && !good->infoIsDamaged());
    const AppEnvironment expected(AppEnvironment::channelInfo(good), library);
    ASSERT_EQ(expected.channel(), AppEnvironment::Channel::release) << "the default build is a release build";

    const struct {
        const char* what;
        std::function<void(const QString&)> plant;
    } cases[] = {
        {"cut short", writing(intact.left(intact.size() / 2))},
        {"nested too deep", writing(QByteArray(100000, '[') + QByteArray(100000, ']'))},
        {"an array", writing("[" + intact + "]")},
        {"empty", writing("")},
        // Files that cannot be read as one: no waiting for a writer, no endless bytes.
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"a link to dev zero", [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
        {"over 16 MiB", [&](const QString& path) {
             test::writeFile(path, intact);
             ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 16 * 1024 * 1024 + 1), 0);
         }},
        {"a dangling link", [](const QString& path) { ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path)); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    for (const auto& c : cases) {
        const std::optional<Bundle> damaged = bundleWith(folder, QString::fromLatin1(c.what).replace(' ', '-'), c.plant);
        ASSERT_TRUE(damaged) << c.what;
        EXPECT_TRUE(damaged->infoIsDamaged()) << c.what;
        const AppEnvironment environment(AppEnvironment::channelInfo(damaged), library);
        EXPECT_EQ(environment.channel(), expected.channel()) << c.what;
        EXPECT_EQ(environment.dataFolder(), expected.dataFolder()) << c.what;

        FakeTime clock{SystemClock::shared().now(), 1000.0};
        const QString logFolder = folder.file(QStringLiteral("Logs-") + QString::fromLatin1(c.what).replace(' ', '-'));
        DiagnosticLog log(logFolder, clock);
        char* said = nullptr;
        std::size_t saidSize = 0;
        std::FILE* out = ::open_memstream(&said, &saidSize);
        reportDamagedBundleInfo(damaged, log, out);
        std::fclose(out);
        const std::string line(said, saidSize);
        std::free(said);
        EXPECT_NE(line.find("Info.json is damaged"), std::string::npos) << c.what << ": " << line;
        EXPECT_NE(line.find("release"), std::string::npos) << c.what << ": " << line;
        log.drain();
        QByteArray records;
        for (const QString& name : QDir(logFolder).entryList({QStringLiteral("events-*.jsonl")})) {
            records += test::readFile(logFolder + QLatin1Char('/') + name);
        }
        EXPECT_TRUE(records.contains(R"("event":"bundle_info.damaged")")) << c.what << ": " << records.toStdString();
        EXPECT_TRUE(records.contains(R"("level":"warning")")) << c.what;
    }

    // A folder with no Info.json at all is no bundle.
    EXPECT_FALSE(bundleWith(folder, QStringLiteral("None"), [](const QString&) {}).has_value());

    // An intact file is not reported.
    FakeTime clock{SystemClock::shared().now(), 1000.0};
    DiagnosticLog log(folder.file(QStringLiteral("Logs-intact")), clock);
    char* said = nullptr;
    std::size_t saidSize = 0;
    std::FILE* out = ::open_memstream(&said, &saidSize);
    reportDamagedBundleInfo(good, log, out);
    std::fclose(out);
    EXPECT_EQ(saidSize, 0u);
    std::free(said);
}
