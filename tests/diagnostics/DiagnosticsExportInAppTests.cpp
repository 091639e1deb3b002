// The export as the General page starts it, on the real delegate with its real
// stores, snapshot and exporter: the archive is unpacked and searched.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "diagnostics/DiagnosticIdentity.h"
#include "platform/foundation/Bundle.h"
#include "pomodoro/store/PomodoroStore.h"
#include "shell/app/SettingsWindow.h"
#include "tests/diagnostics/DiagnosticsAppFixture.h"
#include "tests/diagnostics/ReadOnlyFolder.h"
#include "tests/diagnostics/ZipReading.h"

namespace quillon::testing {
namespace {

// Folder at the root of the archive. Its closing slash matters: joined with an empty name it gives
// the folder's own entry, and joined with "logs/" the folder inside it.
const QString kArchiveTop = QStringLiteral("皮瑞菜单-Diagnostics/");

// Compares the whole visible text, so "导出…" must be given with its single ellipsis character.
// Returns null when no button carries the text.
QPushButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text() == text) return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
}

class DiagnosticsExportInAppTest : public DiagnosticsAppTest {
protected:
    // Points TMPDIR at a folder of the test's own before the app is launched, because Qt takes its
    // temporary folder from that variable. The tests can then look there for leftovers of an
    // export. The old value is read in the initializer list, ahead of the overwrite.
    DiagnosticsExportInAppTest() : savedTemp(qgetenv("TMPDIR")) {
        QDir().mkpath(temporaryFolder());
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder()));
        QDir().mkpath(outFolder());
    }
    ~DiagnosticsExportInAppTest() override {
        // qgetenv gives the same empty result for a variable that is unset and one that is empty,
        // so both are put back by unsetting.
        if (savedTemp.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", savedTemp);
    }
    QString temporaryFolder() const { return folders.file(QStringLiteral("tmp")); }
    QString outFolder() const { return folders.file(QStringLiteral("out")); }

    // Settings open on General; the page's buttonNamed calls the delegate's entry point.
    void pressExportDiagnostics() {
        app->openSettings(SettingsModule::general);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->settingsWindow()));
        app->diagnostics().setSaveDialog(saveDialog.function());
        app->exportDiagnostics(app->settingsWindow());
        settle();
        auto* confirmation = app->settingsWindow()->findChild<QMessageBox*>(QStringLiteral("diagnostics-confirmation"));
        ASSERT_NE(confirmation, nullptr);
        // The destination is asked for after this confirmation is accepted, so the single request
        // counted below shows that the click got through.
        buttonNamed(confirmation, QStringLiteral("导出…"))->click();
        settle();
        ASSERT_EQ(saveDialog.requests.size(), 1u);
    }
    QMessageBox* resultAlert(const char* name) {
        return app->settingsWindow()->findChild<QMessageBox*>(QString::fromLatin1(name));
    }

    QByteArray savedTemp;
};

TEST_F(DiagnosticsExportInAppTest, TheArchiveHoldsExactlyItsPartsAndNoTextTheUserTyped) {
    launch();
    seedMarkers();
    // A crash report of this app where the app writes them.
    const QString crashFolder = DiagnosticIdentity::crashReportFolder(AppEnvironment::current());
    QDir().mkpath(crashFolder);
    // The header comes from the same bundle information and channel as the running app. The bytes
    // are kept in a variable because the archived copy is later compared with them in full.
    const QByteArray report = DiagnosticIdentity::crashReportHeader(mainInfoDictionary(), AppEnvironment::current().channel(),
                                                                    QStringLiteral("Linux")) +
                              "\n{\"signal\":\"SIGSEGV\"}\nbacktrace:\n";
    test::writeFile(crashFolder + QStringLiteral("/QuillonTodo-2026-01-01-000000.ips"), report);

    pressExportDiagnostics();
    EXPECT_TRUE(saveDialog.requests.front().proposedName.startsWith(QStringLiteral("皮瑞菜单-Diagnostics-")));
    const QString destination = outFolder() + QStringLiteral("/诊断.zip");
    saveDialog.answer(destination);
    ASSERT_TRUE(waitForExport(app->diagnostics()));
    settle();
    // Cleared as soon as the export is done and ahead of the ASSERTs below, which would leave the
    // test early and let the report stay behind for later tests. rmpath then removes the parent
    // folders that are left empty.
    QDir(crashFolder).removeRecursively();
    QDir().rmpath(QFileInfo(crashFolder).absolutePath());

    ASSERT_NE(resultAlert("diagnostics-success"), nullptr);
    // Readable and writable by the owner alone, as the archive describes the user's machine.
    EXPECT_EQ(test::fileMode(destination), 0600);

    const auto zip = test::readZip(destination);
    QStringList names;
    for (const auto& [name, entry] : zip) names << name;
    // Log file names vary from run to run, so they are matched by pattern and set aside. The
    // "logs/" folder entry does not match, since the pattern needs "events-" after the slash, and
    // it stays in the exact comparison.
    const QStringList logs = names.filter(QRegularExpression(QStringLiteral("^皮瑞菜单-Diagnostics/logs/events-.+\\.jsonl$")));
    EXPECT_FALSE(logs.isEmpty());
    QStringList rest = names;
    for (const QString& log : logs) rest.removeAll(log);
    QStringList expected;
    for (const char* name : {"", "crashes/", "crashes/report-1.ips", "environment.json", "logs/", "manifest.json",
                             "settings.json", "state.json", "storage.json", "说明.txt"})
        expected << kArchiveTop + QString::fromUtf8(name);
    // Both lists are sorted the same way, so the comparison is about content. An extra entry fails
    // it just as a missing one does.
    rest.sort();
    expected.sort();
    EXPECT_EQ(rest, expected);

    const std::map<QString, unsigned> flags = test::centralDirectoryFlags(destination);
    // The two readers work independently; equal counts show that the flags below cover every entry
    // libzip listed.
    EXPECT_EQ(flags.size(), zip.size());
    for (const auto& [name, flag] : flags) EXPECT_TRUE(flag & test::kUtf8NameFlag) << name.toStdString();

    const QByteArray dataPath = QFile::encodeName(dataFolder());
    for (const auto& [name, entry] : zip) {
        // The mask drops the file type and keeps the permission bits: a regular file stored as
        // 0100600 gives 0600. Folders are told apart by the slash that ends their name and need
        // 0700 to be entered.
        EXPECT_EQ(entry.mode & 07777, name.endsWith(QLatin1Char('/')) ? 0700u : 0600u) << name.toStdString();
        EXPECT_FALSE(entry.bytes.contains(kMarker.toUtf8())) << name.toStdString();
        // The data folder's path would give away where the user keeps files, so it is searched for
        // as raw bytes in each entry, the crash report and logs included.
        EXPECT_FALSE(entry.bytes.contains(dataPath)) << name.toStdString();
    }
    EXPECT_EQ(zip.at(kArchiveTop + "crashes/report-1.ips").bytes, report);
    const Json manifest = *json::parse(zip.at(kArchiveTop + "manifest.json").bytes);
    // Ties the archive to the run that made it: the manifest must name the same run as the log the
    // fixture reads.
    EXPECT_EQ(json::text(manifest["run"].get<std::string>()), log->run());
    EXPECT_EQ(manifest["crash_report_count"], "1");
    const Json storage = *json::parse(zip.at(kArchiveTop + "storage.json").bytes);
    // Figures are written as JSON strings. A number 9 would not compare equal to "9", so these
    // checks fix the type as well as the value.
    EXPECT_EQ(storage["local_audio_1"]["bytes"], "9");
    EXPECT_EQ(storage["local_audio_2"]["bytes"], "3");
    EXPECT_EQ(storage["tasks.sqlite"]["loaded"], "true");
    EXPECT_EQ(Json::parse(zip.at(kArchiveTop + "state.json").bytes.toStdString())["todo"]["active_count"], "1");

    EXPECT_EQ(entries("export.started").size(), 1u);
    ASSERT_EQ(entries("export.succeeded").size(), 1u);
    EXPECT_EQ(entries("export.succeeded").front().fields.at("crash_report_count"), "1");
    // Hidden files count too, so a working copy left under a dotted name would fail here.
    EXPECT_TRUE(QDir(temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(DiagnosticsExportInAppTest, AReadOnlyFolderShowsTheFailureKeepsTheOldFileAndRetryAsksAgain) {
    launch();
    const QString destination = outFolder() + QStringLiteral("/last.zip");
    test::writeFile(destination, "last week's archive");
    // Made after the old archive is written, since no file can be created in the folder from here
    // on. It is destroyed when the test body ends, before the fixture's own members, so the folder
    // can be deleted again.
    test::ReadOnlyFolder readOnly(outFolder());
    ASSERT_TRUE(readOnly.isReadOnly());

    pressExportDiagnostics();
    saveDialog.answer(destination);
    ASSERT_TRUE(waitForExport(app->diagnostics()));
    settle();

    QMessageBox* failure = resultAlert("diagnostics-failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), QStringLiteral("无法导出诊断信息"));
    EXPECT_EQ(test::readFile(destination), "last week's archive");
    // The old archive must be the sole entry: a partly written file beside it would show up here,
    // even a hidden one.
    EXPECT_EQ(QDir(outFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("last.zip")});
    EXPECT_TRUE(QDir(temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    ASSERT_EQ(entries("export.failed").size(), 1u);
    EXPECT_TRUE(entries("export.failed").front().fields.at("error").startsWith(QStringLiteral("POSIX:")));

    // Retry goes straight back to the save dialog. The request count rises from 1 to 2 while no
    // confirmation is found, and because the second request is left unanswered the delegate is
    // still choosing a destination.
    buttonNamed(failure, QStringLiteral("重试…"))->click();
    settle();
    EXPECT_EQ(saveDialog.requests.size(), 2u);
    EXPECT_EQ(app->settingsWindow()->findChild<QMessageBox*>(QStringLiteral("diagnostics-confirmation")), nullptr);
    EXPECT_TRUE(app->diagnostics().isChoosingDestination());
}

// The archive reads the Pomodoro figures for the day it is made: a focus finished a day
// before, with the app idle since (the store's tick at rest), is not reported as today's.
TEST_F(DiagnosticsExportInAppTest, YesterdaysFocusIsNotReportedAsTodays) {
    // Local noon: the focus and its rest lie within one day wherever the test runs.
    time.setNow(Date::fromDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
    launch();
    PomodoroStore& pomodoro = app->pomodoro();
    pomodoro.select(15, PomodoroKind::focus);
    pomodoro.select(5, PomodoroKind::rest);
    ASSERT_TRUE(pomodoro.startFocus(time.now()));
    // 15 minutes of focus and 5 of rest make 1200 seconds, and 5 more let the notice pass: the
    // clock stands at 12:20:05 on the same day.
    time.advance(20 * 60 + 5);  // the focus, its rest, and the notice after it
    settle();
    // These three checks set the scene. With the session over, one record kept and the tick
    // stopped, the store has no tick to move its figures on to the next day, which is the case the
    // export has to cope with.
    ASSERT_FALSE(pomodoro.state().session);
    ASSERT_EQ(pomodoro.state().records.size(), 1);
    ASSERT_FALSE(pomodoro.isTicking()) << "the store's tick keeps running when idle";

    // Moves the clock to 12:20:05 on 16 December, while the one record still belongs to the 15th.
    time.advance(24 * 3600);
    settle();
    pressExportDiagnostics();
    const QString destination = outFolder() + QStringLiteral("/a-day-later.zip");
    saveDialog.answer(destination);
    ASSERT_TRUE(waitForExport(app->diagnostics()));
    settle();
    ASSERT_NE(resultAlert("diagnostics-success"), nullptr);
    const auto zip = test::readZip(destination);
    const Json state = Json::parse(zip.at(kArchiveTop + "state.json").bytes.toStdString());
    // The record is a day old by now, so both figures must be zero. A figure worked out when the
    // focus ended and reused here would give 1.
    EXPECT_EQ(state["pomodoro"]["today_completions"], "0");
    EXPECT_EQ(state["pomodoro"]["today_seconds"], "0.0");
}

}  // namespace
}  // namespace quillon::testing
