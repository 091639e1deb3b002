// A bundle whose Info.json is damaged (cut short, nested too deep, not an object) keeps
// the channel its intact file gives, so the app keeps its data and log folders, and it
// says so on standard error and in the event log.
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

#include "core/environment/AppEnvironment.h"
#include "core/environment/BundleInfoReport.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/FakeTime.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

std::optional<Bundle> bundleWithInfo(const test::TempFolder& folder, const QString& name, const QByteArray& info) {
    const QString path = folder.file(name + QStringLiteral(".app"));
    EXPECT_TRUE(QDir().mkpath(path));
    test::writeFile(path + QStringLiteral("/Info.json"), info);
    return Bundle::at(path);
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
        QByteArray info;
    } cases[] = {
        {"cut short", intact.left(intact.size() / 2)},
        {"nested too deep", QByteArray(100000, '[') + QByteArray(100000, ']')},
        {"an array", "[" + intact + "]"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        const std::optional<Bundle> damaged = bundleWithInfo(folder, QString::fromLatin1(c.what).replace(' ', '-'), c.info);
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
