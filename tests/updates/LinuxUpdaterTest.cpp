// The Linux engine end to end against a local HTTPS server whose throw-away
// authority is handed to the engine: a signed newer build ends ready and installs
// with a relaunch; bad signatures, hostile archives, an unwritable bundle folder,
// untrusted certificates and http are refused. Verification is never switched off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/LogCapture.h"
#include "tests/updates/LocalHttpsServer.h"
#include "updates/controller/AppUpdater.h"
#include "updates/controller/UpdateConfiguration.h"
#include "updates/linux/Appcast.h"
#include "updates/linux/Ed25519.h"
#include "updates/linux/LinuxUpdater.h"
#include "updates/linux/UpdateArchive.h"
#include "updates/linux/UpdateArchiveWriter.h"
#include "updates/views/StandardUpdateDriver.h"

namespace quillon {
namespace {

// Installed bundles and releases alike get their Info.json from here. The default identifier is
// the one makeUpdater configures, so a test needs the third argument only for a foreign app.
QByteArray infoJson(const char* build, const char* version, const char* identifier = "app.quillon.todo") {
    return json::dump(Json{{"CFBundleIdentifier", identifier}, {"CFBundleShortVersionString", version}, {"CFBundleVersion", build}});
}

// A real program whose path is compiled in. It has to be runnable, because the install test waits
// for the log it writes after the relaunch.
QByteArray probeBytes() { return test::readFile(QStringLiteral(QUILLON_UPDATE_PROBE)); }

// The payload of a release: Info.json and the executable (a stand-in that does
// nothing unless the test starts it).
std::vector<UpdateArchiveEntry> releaseEntries(const char* build = "2", const char* version = "1.1.0",
                                               QByteArray executable = "#!/bin/sh\nexit 0\n") {
    // Info.json has to stay first: one test replaces entries[0].data to change the identity. The
    // modes are whole Unix modes, file type included: 0100644 is a regular file, 040755 a folder
    // and, in the tests below, 0120777 a symbolic link. Folder names end in a slash.
    return {{QStringLiteral("Info.json"), infoJson(build, version), 0100644},
            {QStringLiteral("bin/"), {}, 040755},
            {QStringLiteral("bin/quillon-todo"), executable, 0100755},
            {QStringLiteral("Resources/"), {}, 040755},
            {QStringLiteral("Resources/readme.txt"), "hello", 0100644}};
}

// Each test gets its own server, key, temporary folder and installed bundle at build 1. The usual
// order is publish, makeUpdater, check, then assertions on the status, the log, the server's hit
// counts and the files on disk. A `sleep` process plays the running app, so that quitting can be
// tested without ending the test program.
class LinuxUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its server.
        ASSERT_TRUE(server.ready()) << "the local HTTPS server could not start";
        key = *ed25519::generate();
        bundle = folders.file(QStringLiteral("Applications/QuillonTodo.app"));
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/bin")));
        test::writeFile(bundle + QStringLiteral("/Info.json"), infoJson("1", "1.0.0"));
        test::writeFile(bundle + QStringLiteral("/bin/quillon-todo"), probeBytes());
        QFile::setPermissions(bundle + QStringLiteral("/bin/quillon-todo"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void TearDown() override {
        // A test that already ended the process skips this. The wait reaps the child before the
        // QProcess member is destroyed, which would otherwise happen while it runs.
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished();
        }
        // The read-only test takes the write bit away from this folder. Without it nothing inside
        // could be deleted when the temporary folder is cleared.
        QFile::setPermissions(folders.file(QStringLiteral("Applications")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Publishes a signed feed with one item for `archive`, signed by `signer` (or unsigned).
    void publish(const QByteArray& archive, const char* build = "2", std::optional<QByteArray> signer = std::nullopt,
                 bool signItem = true, qint64 announced = -1) {
        // The path stays the same whatever `build` says, so a second call replaces the first
        // archive, and a test can swap the body after signing.
        server.answer(QStringLiteral("/QuillonTodo-2.zip")).body = archive;
        AppcastItem item;
        item.versionString = QString::fromLatin1(build);
        item.displayVersionString = QStringLiteral("1.1.0");
        item.enclosureURL = server.url(QStringLiteral("/QuillonTodo-2.zip"));
        // A negative `announced` means the true size. Any other value goes into the feed as it is,
        // so a test can announce a length that the served archive does not have.
        item.enclosureLength = announced >= 0 ? announced : archive.size();
        // `signer` and `signItem` concern the archive's signature alone. The feed around it is
        // signed with the right key in either case, so a bad item still arrives in a feed that
        // verifies.
        if (signItem) item.edSignature = QString::fromLatin1(ed25519::sign(signer.value_or(key.privateKey), archive)->toBase64());
        // The two-argument arg() fills both places in one pass, so a percent sign inside the
        // item's XML is not mistaken for a placeholder.
        publishFeed(QStringLiteral("<rss version=\"2.0\" xmlns:quillon=\"%1\"><channel>%2</channel></rss>")
                        .arg(Appcast::kNamespace, Appcast::itemXml(item))
                        .toUtf8());
    }

    void publishFeed(const QByteArray& feed) {
        // The signature is detached: Base64 text under the feed's path plus ".sig", made over the
        // exact bytes served. Changing one of the two answers alone breaks the pair, which is how
        // the unsigned-feed test works.
        server.answer(QStringLiteral("/appcast.xml")).body = feed;
        server.answer(QStringLiteral("/appcast.xml.sig")).body = ed25519::sign(key.privateKey, feed)->toBase64();
    }

    // The controller over the real engine, over the local server.
    void makeUpdater(QUrl feed = {}, QList<QSslCertificate> authorities = {}, bool trustServer = true) {
        app.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(app.waitForStarted());
        AppUpdater::Options options;
        options.bundleInfo = Json::object();  // the gate is tested elsewhere; here the engine is made directly
        options.connectToBundle = true;
        // The controller gets the key as Base64 text. The engine is made by the factory below with
        // its own configuration, and takes its feed address and raw key from there, not from this
        // feed address.
        options.bundleInfo = Json{{"CFBundleIdentifier", "app.quillon.todo"},
                                  {"SUFeedURL", "https://127.0.0.1/appcast.xml"},
                                  {"SUPublicEDKey", key.publicKey.toBase64().toStdString()}};
        options.bundled = true;
        // Wall time, timers and uptime come from one hand-driven clock, so a test passes a day by
        // advancing it. The waits in the tests themselves still use real time.
        options.now = [this] { return logs.clock.now(); };
        options.recoveryDefaults = &settings;
        options.log = &logs.log;
        options.timers = &logs.clock;
        options.bootClock = [this] { return logs.clock.uptime(); };
        options.monitorNetwork = false;
        // No random part, so delays are the same on each run.
        options.jitter = [] { return 0.0; };
        options.makeStandardDriver = [] { return std::make_unique<StandardUpdateDriver>(false); };
        const QUrl feedURL = feed.isEmpty() ? server.url(QStringLiteral("/appcast.xml")) : feed;
        // With `trustServer` set, the `authorities` argument is ignored. Otherwise that list is
        // handed over as given, empty by default.
        const QList<QSslCertificate> trusted = trustServer ? server.authorities() : authorities;
        // `feedURL` and `trusted` are captured by value, since they are locals of this function
        // and the factory is stored in the options, which move into the controller.
        options.makeUpdater = [this, feedURL, trusted](UpdateUserDriver& driver, UpdaterDelegate& delegate) {
            LinuxUpdater::Options o;
            o.bundlePath = bundle;
            // The same build and version as the Info.json that SetUp wrote, so the engine's idea
            // of the installed build agrees with the disk: build 2 is newer, build 1 equal.
            o.info = *json::parse(infoJson("1", "1.0.0"));
            o.configuration = UpdateConfiguration{feedURL, key.publicKey};
            o.cacheFolder = folders.file(QStringLiteral("cache/QuillonTodo"));
            o.authorities = trusted;
            o.settings = &settings;
            o.pid = app.processId();
            o.quit = [this] { app.kill(); quits++; };
            // No check starts by itself. Tests call checkForUpdates or backgroundCheck, which
            // keeps the server's hit counts exact.
            o.scheduleBackgroundChecks = false;
            // 64 << 20 is 67,108,864 bytes, that is 64 MiB for everything an archive unpacks to.
            o.unpackLimits.maximumTotalBytes = 64LL << 20;
            auto engine = std::make_unique<LinuxUpdater>(driver, delegate, std::move(o));
            // Ownership goes to the caller with the return value. This plain pointer is for the
            // tests alone and is valid only while that engine lives: after updater.reset() it must
            // not be used until makeUpdater has run again.
            this->engine = engine.get();
            return engine;
        };
        updater = std::make_unique<AppUpdater>(std::move(options));
        updater->start();
    }

    // Checks and waits until the road stops moving.
    UpdateStatus check() {
        // qWaitFor runs the event loop, which the download needs, and tests its condition at once.
        // It therefore relies on the session being open when checkForUpdates returns. A timeout
        // after 20 seconds is recorded as a failure, and the status is returned all the same.
        updater->checkForUpdates();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !engine->sessionInProgress(); }, 20000));
        return updater->status();
    }

    // Reads the file on disk rather than asking the engine, so it tells what is really installed.
    // An Info.json that does not parse gives an empty string, which matches no expected build.
    QString bundleBuild() {
        const auto info = json::parse(test::readFile(bundle + QStringLiteral("/Info.json")));
        return info ? json::text((*info)["CFBundleVersion"].get<std::string>()) : QString();
    }

    // Hidden entries are included because staged bundles have names that begin with a dot. A
    // result of just "QuillonTodo.app" therefore means that neither a staged nor an old bundle is
    // left.
    QStringList besideBundle() { return QDir(folders.file(QStringLiteral("Applications"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    // Takes the code of the latest "failed" event in the "update" log, as text. It is empty when
    // that entry has no code, so a comparison then fails instead of throwing.
    QString failedCode() {
        const LogEntry failed = logs.last(QStringLiteral("update"), QStringLiteral("failed"));
        return failed.fields.count(QStringLiteral("code")) ? failed.fields.at(QStringLiteral("code")) : QString();
    }

    test::LocalHttpsServer server;
    test::TempFolder folders;
    test::LogCapture logs;
    // Has to be declared after `folders`, whose path it uses: members are initialised in the order
    // of declaration.
    QSettings settings{folders.file(QStringLiteral("settings.conf")), QSettings::IniFormat};
    ed25519::KeyPair key;
    QString bundle;
    QProcess app;
    int quits = 0;
    LinuxUpdater* engine = nullptr;
    // Declared last so that it is destroyed first. The callbacks and pointers it was given refer
    // to the clock, the log, the settings and the process above, which must outlive it.
    std::unique_ptr<AppUpdater> updater;
};

TEST_F(LinuxUpdaterTest, ANewerSignedBuildInstallsAndRelaunches) {
    // The payload is the probe instead of the default shell script, because the relaunched program
    // has to leave a log that the test can read.
    publish(*writeUpdateArchive(releaseEntries("2", "1.1.0", probeBytes())));
    makeUpdater();
    ASSERT_EQ(check(), UpdateStatus::readyToInstall) << failedCode().toStdString();
    EXPECT_EQ(updater->availableVersion(), QStringLiteral("1.1.0"));
    // Nobody but the user may read or change the download while it waits.
    EXPECT_EQ(test::fileMode(engine->downloadFolder()), 0700);
    EXPECT_TRUE(engine->downloadFolder().startsWith(folders.file(QStringLiteral("cache/QuillonTodo/updates/"))));
    // The staged bundle lies in the same folder as the installed one, hence on the same file
    // system, where putting it in place can be a plain rename.
    EXPECT_EQ(QFileInfo(engine->stagedBundle()).absolutePath(), folders.file(QStringLiteral("Applications")));

    const QString logFolder = folders.file(QStringLiteral("relaunched-log"));
    // Set before the install starts, since child processes inherit the environment as it is when
    // they start. It is unset again below so that later tests do not see it.
    qputenv("QUILLON_PROBE_LOG", logFolder.toUtf8());
    updater->performPrimaryAction();
    // No event loop runs between the call and this line, so the quit request has to come from
    // within performPrimaryAction.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(updater->status(), UpdateStatus::installing);
    // The helper waits for the app to end, swaps the bundles and starts the new one,
    // which opens a log run at the new build.
    const bool relaunched = QTest::qWaitFor([&] {
        // A new iterator on each poll, because the log folder and its files appear only once the
        // relaunched program runs. Until then the loop finds nothing and the wait goes on.
        QDirIterator it(logFolder, {QStringLiteral("events-*.jsonl")}, QDir::Files);
        while (it.hasNext()) {
            // The old and the new executable are the same bytes, so the build number in the log is
            // what tells the new bundle from the old.
            if (test::readFile(it.next()).contains("\"build\":\"2\"")) return true;
        }
        return false;
    }, 20000);
    qunsetenv("QUILLON_PROBE_LOG");
    EXPECT_TRUE(relaunched);
    EXPECT_EQ(bundleBuild(), QStringLiteral("2"));
    // The helper removes the old bundle once the new one runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return besideBundle() == QStringList{QStringLiteral("QuillonTodo.app")}; }, 20000))
        << "the old bundle is removed: " << besideBundle().join(QLatin1Char(' ')).toStdString();
    // The second word sets this road apart from an install at quit, whose result is "installed"
    // alone.
    EXPECT_EQ(test::readFile(folders.file(QStringLiteral("cache/QuillonTodo/updates/install-result"))).trimmed(),
              QByteArray("installed relaunched"));
}

// A release packed from inside the bundle with bsdtar (`bsdtar -a -cf u.zip -C
// QuillonTodo.app .`, every name after "./") is checked and staged like any other.
TEST_F(LinuxUpdaterTest, AnArchivePackedByBsdtarFromInsideTheBundleIsStaged) {
    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    if (bsdtar.isEmpty()) GTEST_SKIP() << "bsdtar is not installed (package libarchive-tools)";
    const QString tree = folders.file(QStringLiteral("packed/QuillonTodo.app"));
    for (const UpdateArchiveEntry& entry : releaseEntries()) {
        const QString path = tree + QLatin1Char('/') + entry.name;
        // A name with a trailing slash is a folder and is created itself. For a file its parent is
        // created first, so the entries need no particular order.
        QDir().mkpath(entry.name.endsWith(QLatin1Char('/')) ? path : QFileInfo(path).absolutePath());
        if (entry.name.endsWith(QLatin1Char('/'))) continue;
        test::writeFile(path, entry.data);
        // The archive takes its modes from the files on disk. The mask drops the file type and
        // keeps the permissions: 0100755 & 07777 is 0755.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), entry.mode & 07777), 0);
    }
    const QString zip = folders.file(QStringLiteral("packed/u.zip"));
    QProcess pack;
    // With -a the format follows from the name, here .zip. With -C the names are relative to the
    // inside of the bundle, so the archive has no QuillonTodo.app folder at its top.
    pack.start(bsdtar, {QStringLiteral("-a"), QStringLiteral("-cf"), zip, QStringLiteral("-C"), tree, QStringLiteral(".")});
    ASSERT_TRUE(pack.waitForFinished(30000));
    ASSERT_EQ(pack.exitCode(), 0) << pack.readAllStandardError().toStdString();
    publish(test::readFile(zip));
    makeUpdater();
    ASSERT_EQ(check(), UpdateStatus::readyToInstall) << failedCode().toStdString();
    // Info.json must end up directly in the staged bundle although the archive calls it
    // "./Info.json".
    EXPECT_EQ(test::readFile(engine->stagedBundle() + QStringLiteral("/Info.json")), infoJson("2", "1.1.0"));
    EXPECT_TRUE(QFileInfo(engine->stagedBundle() + QStringLiteral("/bin/quillon-todo")).isExecutable());
}

TEST_F(LinuxUpdaterTest, AStagedUpdateInstallsAtQuitWithoutRelaunch) {
    publish(*writeUpdateArchive(releaseEntries()));
    makeUpdater();
    ASSERT_EQ(check(), UpdateStatus::readyToInstall) << failedCode().toStdString();
    // The order is that of a real quit: the engine is told while the process still runs, and the
    // process ends afterwards. The helper can replace the bundle only then.
    updater->applicationWillTerminate();
    app.kill();  // the app quits
    const QString result = folders.file(QStringLiteral("cache/QuillonTodo/updates/install-result"));
    // An exact comparison, so "installed relaunched" would not pass: nothing may be started after
    // a quit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::readFile(result).trimmed() == "installed"; }, 20000));
    EXPECT_EQ(bundleBuild(), QStringLiteral("2"));
    // The helper removes the old bundle after it wrote its result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return besideBundle() == QStringList{QStringLiteral("QuillonTodo.app")}; }, 20000))
        << besideBundle().join(QLatin1Char(' ')).toStdString();
}

TEST_F(LinuxUpdaterTest, BadSignaturesEndInTheSignatureErrorWithNothingUnpacked) {
    const QByteArray archive = *writeUpdateArchive(releaseEntries());
    QByteArray flipped = archive;
    // One bit in the middle changes and the length does not. The announced size still fits, so the
    // signature is what has to catch it.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x01);
    const QByteArray otherKey = ed25519::generate()->privateKey;
    struct Case {
        const char* name;
        std::function<void()> publish;
    };
    const std::vector<Case> cases = {
        {"flipped byte", [&] {
             // publish signs the intact archive. Replacing the body afterwards leaves the feed and
             // the signature as they were, while the server sends other bytes.
             publish(archive);
             server.answer(QStringLiteral("/QuillonTodo-2.zip")).body = flipped;
         }},
        {"missing signature", [&] { publish(archive, "2", std::nullopt, false); }},
        {"another key", [&] { publish(archive, "2", otherKey); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.publish();
        // One updater serves all cases, made only after the first feed is in place. A new feed is
        // picked up by the next check.
        if (!updater) makeUpdater();
        const UpdateStatus status = check();
        EXPECT_TRUE(status == UpdateStatus::retryWaiting || status == UpdateStatus::failed) << statusName(status).toStdString();
        EXPECT_EQ(updater->failureStage(), UpdateFailureStage::verification);
        EXPECT_EQ(failedCode(), QStringLiteral("3001"));
        EXPECT_EQ(besideBundle(), QStringList{QStringLiteral("QuillonTodo.app")});
        // The download's own folder has to go as well, not just the staged bundle.
        EXPECT_TRUE(QDir(folders.file(QStringLiteral("cache/QuillonTodo/updates"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(bundleBuild(), QStringLiteral("1"));
        // Drops a retry that may be waiting, so that the next case begins with its own check.
        updater->cancelRetry(true);
    }
}

TEST_F(LinuxUpdaterTest, AnUnsignedFeedIsRefused) {
    publish(*writeUpdateArchive(releaseEntries()));
    // Well-formed Base64 of a real signature, but by another key and over other bytes. It fails in
    // verification, not in decoding.
    server.answer(QStringLiteral("/appcast.xml.sig")).body = ed25519::sign(ed25519::generate()->privateKey, "x")->toBase64();
    makeUpdater();
    check();
    EXPECT_EQ(failedCode(), QStringLiteral("3001"));
    // The refusal comes before anything the feed names is requested.
    EXPECT_EQ(server.hits(QStringLiteral("/QuillonTodo-2.zip")), 0);
}

TEST_F(LinuxUpdaterTest, AnOlderOrEqualBuildIsNeverDownloaded) {
    // "1" equals the installed build and "0.9" is below it. The count after the loop covers both
    // rounds.
    for (const char* build : {"1", "0.9"}) {
        publish(*writeUpdateArchive(releaseEntries(build)), build);
        if (!updater) makeUpdater();
        EXPECT_EQ(check(), UpdateStatus::noUpdate) << build;
    }
    EXPECT_EQ(server.hits(QStringLiteral("/QuillonTodo-2.zip")), 0);
}

// The engine's own window open now, if any.
QMessageBox* openEngineWindow() {
    // Returns the first visible message box among the top-level windows. A box that is closed but
    // not yet deleted may still be listed, hence the visibility test.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible()) return box;
    }
    return nullptr;
}

TEST_F(LinuxUpdaterTest, TheFirstAutomaticCheckAsksOnceAndFollowsTheAnswer) {
    // The feed offers the installed build, so a check ends without an update and leaves nothing
    // staged for the next round.
    publish(*writeUpdateArchive(releaseEntries("1")), "1");
    const QString feed = QStringLiteral("/appcast.xml");
    const auto finished = [this] { return QTest::qWaitFor([this] { return !engine->sessionInProgress(); }, 20000); };
    struct Case {
        const char* answer;  // the button pressed; null: a setting stored earlier (the About page)
        bool checks;
    };
    for (const Case& c : {Case{"自动检查", true}, Case{"不检查", false}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.answer ? c.answer : "stored");
        // The old updater goes before its process and its settings change. Clearing the settings
        // then makes the question open again, and the new updater starts as if for the first time.
        updater.reset();
        app.kill();
        app.waitForFinished();
        settings.clear();
        if (!c.answer) settings.setValue(QStringLiteral("QuillonUpdateAutomaticChecks"), true);
        makeUpdater();
        // The server keeps counting over all rounds, so each round measures from its own starting
        // value.
        const int hits = server.hits(feed);

        engine->backgroundCheck();
        if (c.answer) {
            // Nothing is fetched before the user has answered.
            QMessageBox* window = openEngineWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->text(), QStringLiteral("自动检查更新？"));
            EXPECT_FALSE(engine->sessionInProgress());
            EXPECT_EQ(server.hits(feed), hits);
            engine->backgroundCheck();  // a second due check while the window is open asks nothing more
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* button : window->buttons()) {
                // The button is found by its label, so the strings in the cases must equal the
                // window's texts exactly.
                if (button->text() == QString::fromUtf8(c.answer)) pressed = button;
            }
            ASSERT_NE(pressed, nullptr);
            pressed->click();
            // Runs what the click left in the event queue before the window is expected to be
            // gone.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(openEngineWindow(), nullptr);
        ASSERT_TRUE(finished());
        EXPECT_EQ(settings.value(QStringLiteral("QuillonUpdateAutomaticChecks")).toBool(), c.checks);
        EXPECT_EQ(updater->automaticallyChecksForUpdates(), c.checks);
        // The first check adds one request if the answer allows checks and none otherwise. The
        // later one below brings the total to two or leaves it at none.
        EXPECT_EQ(server.hits(feed), hits + (c.checks ? 1 : 0));

        // Asked once: the next automatic check, a day later, follows the stored answer
        // without a window.
        logs.clock.advance(86400);
        engine->backgroundCheck();
        EXPECT_EQ(openEngineWindow(), nullptr);
        ASSERT_TRUE(finished());
        EXPECT_EQ(server.hits(feed), hits + (c.checks ? 2 : 0));
    }
}

TEST_F(LinuxUpdaterTest, HostileArchivesFailWithNothingWrittenOutside) {
    // Where the link case would lead: from Resources in the staged bundle, "../../../outside"
    // passes the bundle and Applications and ends at this path in the temporary folder. The
    // absolute name adds "-abs" to it.
    const QString outside = folders.file(QStringLiteral("outside"));
    auto with = [](UpdateArchiveEntry extra) {
        // The rest of the archive is an ordinary release, so a failure has to come from the added
        // entry.
        auto entries = releaseEntries();
        entries.push_back(std::move(extra));
        return *writeUpdateArchive(entries);
    };
    // An entry whose data is far longer than its header announces: shrink the stored
    // sizes of an uncompressed entry in both headers.
    auto oversized = [] {
        auto entries = releaseEntries();
        entries.push_back({QStringLiteral("big.bin"), QByteArray(200000, 'A'), 0100644});
        QByteArray zip = *writeUpdateArchive(entries);
        const QByteArray name = "big.bin";
        // The name stands in both the local and the central header, so the loop patches both. The
        // signature test picks the right one of the two distances, and a chance match inside other
        // data is left alone.
        for (qsizetype at = zip.indexOf(name); at >= 0; at = zip.indexOf(name, at + 1)) {
            // Local header: sizes at offsets 18 (compressed) and 22 (uncompressed) from its
            // start, which is 30 bytes before the name; the central header keeps them at
            // 20 and 24, 46 bytes before.
            for (qsizetype start : {at - 30, at - 46}) {
                if (start < 0) continue;
                const quint32 signature = qFromLittleEndian<quint32>(zip.constData() + start);
                // Only the uncompressed size becomes 10. The data and the compressed size stay, so
                // unpacking yields 200,000 bytes where 10 were announced.
                if (signature == 0x04034b50) qToLittleEndian<quint32>(10, zip.data() + start + 22);
                if (signature == 0x02014b50) qToLittleEndian<quint32>(10, zip.data() + start + 24);
            }
        }
        return zip;
    };
    struct Case {
        const char* name;
        QByteArray archive;
    };
    // Each archive is refused for one reason. In the modes, 0104755 is a regular file with the
    // set-uid bit and 020644 a character device; neither belongs in a bundle.
    const std::vector<Case> cases = {
        {"../x", with({QStringLiteral("../outside-x"), "x", 0100644})},
        {"absolute name", with({outside + QStringLiteral("-abs"), "x", 0100644})},
        {"link out of the tree", with({QStringLiteral("Resources/escape"), "../../../outside", 0120777})},
        {"write through a link", [&] {
             auto entries = releaseEntries();
             // The link leads to the bundle's root, so through.txt would land there, still inside
             // the tree. Writing through a link is refused even when it does not escape.
             entries.push_back({QStringLiteral("Resources/up"), "..", 0120777});
             entries.push_back({QStringLiteral("Resources/up/through.txt"), "x", 0100644});
             return *writeUpdateArchive(entries);
         }()},
        {"link through a link to the parent", [] {
             auto entries = releaseEntries();
             // As text, "l1/.." inside Resources is just Resources. Followed on disk, l1 is the
             // bundle's root and ".." its parent, which is outside. Comparing names alone would
             // miss this.
             entries.push_back({QStringLiteral("Resources/l1"), "..", 0120777});
             entries.push_back({QStringLiteral("Resources/l2"), "l1/..", 0120777});
             return *writeUpdateArchive(entries);
         }()},
        {"link through a link made later", [] {
             auto entries = releaseEntries();
             // When l2 comes, l1 does not exist, and "l1/../.." reads as the bundle's root. Once
             // l1 points back at Resources, l1/.. is the root and the second ".." leaves it. A
             // link therefore has to be judged with those that follow it.
             entries.push_back({QStringLiteral("Resources/l2"), "l1/../..", 0120777});
             entries.push_back({QStringLiteral("Resources/l1"), "../Resources", 0120777});
             return *writeUpdateArchive(entries);
         }()},
        {"ladder of links to the root", [] {
             auto entries = releaseEntries();
             // cur is the root itself, so up01 is one level above it, up02 ("up01/..") two, and so
             // on to up24. Each target looks harmless as text.
             entries.push_back({QStringLiteral("cur"), ".", 0120777});
             entries.push_back({QStringLiteral("up01"), "cur/..", 0120777});
             for (int step = 2; step <= 24; ++step) {
                 entries.push_back({QStringLiteral("up%1").arg(step, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("up%1/..").arg(step - 1, 2, 10, QLatin1Char('0')).toUtf8(), 0120777});
             }
             return *writeUpdateArchive(entries);
         }()},
        {"link loop", [] {
             auto entries = releaseEntries();
             // Resolving a gives b/x, then a/x/x, then b/x/x/x, without end, so following links
             // needs a limit or a check for loops.
             entries.push_back({QStringLiteral("a"), "b/x", 0120777});
             entries.push_back({QStringLiteral("b"), "a/x", 0120777});
             return *writeUpdateArchive(entries);
         }()},
        {"name holding a NUL byte", [] {
             auto entries = releaseEntries();
             entries.push_back({QStringLiteral("Resources/nulXhidden.txt"), "x", 0100644});
             QByteArray zip = *writeUpdateArchive(entries);
             // X, at offset 3, becomes a zero byte in both headers, and the lengths stay right.
             // Code that reads the name as a C string would see "Resources/nul" and miss the rest.
             for (qsizetype at = zip.indexOf("nulXhidden"); at >= 0; at = zip.indexOf("nulXhidden", at + 1)) zip[at + 3] = '\0';
             return zip;
         }()},
        {"set-uid file", with({QStringLiteral("bin/helper"), "x", 0104755})},
        {"device", with({QStringLiteral("dev0"), "", 020644})},
        {"entry larger than announced", oversized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        publish(c.archive);
        if (!updater) makeUpdater();
        check();
        // The signatures are good, so every case passes verification and fails in unpacking, with
        // a code different from the 3001 of a bad signature.
        EXPECT_EQ(failedCode(), QStringLiteral("3000"));
        EXPECT_EQ(besideBundle(), QStringList{QStringLiteral("QuillonTodo.app")});
        EXPECT_FALSE(QFileInfo::exists(outside)) << "nothing outside the staging folder";
        EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("-abs")));
        // The staged bundle lies directly in Applications, so "../outside-x" would land here.
        EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("Applications/outside-x"))));
        EXPECT_EQ(bundleBuild(), QStringLiteral("1"));
        updater->cancelRetry(true);
    }
}

TEST(UpdateArchive, LinksThatStayInsideThroughOtherLinksStillUnpack) {
    test::TempFolder folders;
    const QString staging = folders.file(QStringLiteral("staging"));
    ASSERT_TRUE(QDir().mkpath(staging));
    auto entries = releaseEntries();
    entries.push_back({QStringLiteral("Resources/current"), "../bin", 0120777});
    entries.push_back({QStringLiteral("Resources/tool"), "current/quillon-todo", 0120777});
    entries.push_back({QStringLiteral("Resources/here"), ".", 0120777});
    entries.push_back({QStringLiteral("Resources/again"), "here/../Resources/readme.txt", 0120777});
    // The function returns an error if there is one, so an empty result means success.
    EXPECT_FALSE(unpackUpdateArchive(*writeUpdateArchive(entries), staging).has_value());
    EXPECT_EQ(QFileInfo(staging + QStringLiteral("/Resources/tool")).canonicalFilePath(),
              QFileInfo(staging + QStringLiteral("/bin/quillon-todo")).canonicalFilePath());
    EXPECT_EQ(test::readFile(staging + QStringLiteral("/Resources/again")), "hello");
}

TEST_F(LinuxUpdaterTest, AForeignOrMislabelledBuildFailsValidation) {
    auto entries = releaseEntries();
    // Only the identifier is wrong. The archive is signed with the right key and unpacks, so the
    // check of the bundle's identity is what refuses it.
    entries[0].data = infoJson("2", "1.1.0", "org.example.other");
    publish(*writeUpdateArchive(entries));
    makeUpdater();
    check();
    EXPECT_EQ(failedCode(), QStringLiteral("3002"));
    EXPECT_EQ(besideBundle(), QStringList{QStringLiteral("QuillonTodo.app")});
}

TEST_F(LinuxUpdaterTest, AReadOnlyBundleFolderIsAnInstallationFailure) {
    publish(*writeUpdateArchive(releaseEntries()));
    // Permission bits do not stop root: there the staged bundle goes missing instead,
    // which takes the same road (the bundle cannot be replaced).
    const bool root = ::geteuid() == 0;
    if (!root) QFile::setPermissions(folders.file(QStringLiteral("Applications")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    makeUpdater();
    // The check still ends ready in a folder that takes no new entries; the trouble shows only at
    // the install step.
    ASSERT_EQ(check(), UpdateStatus::readyToInstall) << failedCode().toStdString();
    if (root) {
        ASSERT_TRUE(QDir(engine->stagedBundle()).removeRecursively());
    }
    updater->performPrimaryAction();
    EXPECT_EQ(updater->status(), UpdateStatus::failed);
    EXPECT_EQ(updater->failureStage(), UpdateFailureStage::installation);
    EXPECT_EQ(updater->primaryActionTitle(true), QStringLiteral("Retry Install"));
    // Quitting first would leave the user without a running app and without the new version.
    EXPECT_EQ(quits, 0) << "the old version keeps running";
    EXPECT_EQ(app.state(), QProcess::Running);
    EXPECT_EQ(bundleBuild(), QStringLiteral("1"));
}

// What cut-short sessions left goes at the next start, off the caller's thread; only
// folders the engine names for this bundle, and never through a link.
TEST_F(LinuxUpdaterTest, TheStartRemovesWhatEarlierSessionsLeftAndNothingElse) {
    const QString applications = folders.file(QStringLiteral("Applications"));
    const QString updates = folders.file(QStringLiteral("cache/QuillonTodo/updates"));
    const QString outside = folders.file(QStringLiteral("Documents"));
    QDir().mkpath(outside);
    test::writeFile(outside + QStringLiteral("/keep.txt"), "mine");
    const auto folderWith = [](const QString& path) {
        QDir().mkpath(path + QStringLiteral("/bin"));
        QDir().mkpath(path + QStringLiteral("/Resources"));
        test::writeFile(path + QStringLiteral("/bin/quillon-todo"), "#!/bin/sh\n");
        test::writeFile(path + QStringLiteral("/Resources/readme.txt"), "hello");
    };
    // The shapes that count as leftovers: the bundle's name between a dot and ".update-" plus six
    // characters, ".old-" plus 16 hexadecimal digits, and "download-" plus six characters.
    const QStringList leftovers{applications + QStringLiteral("/.QuillonTodo.app.update-Ab12Cd"),
                                applications + QStringLiteral("/.QuillonTodo.app.update-zz99ZZ"),
                                applications + QStringLiteral("/QuillonTodo.app.old-1f2e3d4c5b6a7988"),
                                updates + QStringLiteral("/download-Xy34Zw")};
    for (const QString& path : leftovers) folderWith(path);
    // A link inside a leftover goes, what it names stays; a folder inside that the
    // owner cannot write is emptied all the same.
    ASSERT_TRUE(QFile::link(outside, leftovers[0] + QStringLiteral("/Resources/linked")));
    // Entries of a folder without the write bit cannot be removed, so the cleanup has to restore
    // that bit before it empties the folder.
    QFile::setPermissions(leftovers[1] + QStringLiteral("/Resources"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Near misses: "notes" is not hexadecimal, Other.app is another bundle, "Ab12" is too short,
    // and "downloads" lacks the hyphen.
    const QStringList others{applications + QStringLiteral("/QuillonTodo.app.old-notes"),
                             applications + QStringLiteral("/Other.app.old-1a2b"),
                             applications + QStringLiteral("/.QuillonTodo.app.update-Ab12"),
                             updates + QStringLiteral("/downloads")};
    for (const QString& path : others) folderWith(path);
    const QString link = applications + QStringLiteral("/.QuillonTodo.app.update-Li9kEd");
    // The name has the right shape, but it is a link. Neither the link nor the folder it names may
    // be touched.
    ASSERT_TRUE(QFile::link(outside, link));
    // The result a killed helper was writing goes; other names, a folder and a link stay.
    const QString halfWritten = updates + QStringLiteral("/.install-result.Ab12Cd");
    test::writeFile(halfWritten, "installed");
    // Too few characters, a suffix too many, and no leading dot.
    const QStringList otherFiles{updates + QStringLiteral("/.install-result.Ab12"), updates + QStringLiteral("/.install-result.Ab12Cd.keep"),
                                 updates + QStringLiteral("/install-result.Ab12Cd")};
    for (const QString& path : otherFiles) test::writeFile(path, "other");
    QDir().mkpath(updates + QStringLiteral("/.install-result.Zz99Zz"));
    const QString resultLink = updates + QStringLiteral("/.install-result.Li9kEd");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), resultLink));

    makeUpdater();
    // Starting the updater is enough, no check is made. The cleanup runs on another thread, hence
    // the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(leftovers.begin(), leftovers.end(), [](const QString& path) { return QFileInfo::exists(path); });
    }, 10000)) << besideBundle().join(QLatin1Char(' ')).toStdString();
    // Looks at a file inside, so a folder that was kept but emptied would fail too.
    for (const QString& path : others) EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/Resources/readme.txt"))) << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(halfWritten));
    for (const QString& path : otherFiles) EXPECT_EQ(test::readFile(path), QByteArray("other")) << path.toStdString();
    EXPECT_TRUE(QFileInfo(updates + QStringLiteral("/.install-result.Zz99Zz")).isDir());
    EXPECT_TRUE(QFileInfo(resultLink).isSymLink());
    EXPECT_EQ(test::readFile(outside + QStringLiteral("/keep.txt")), QByteArray("mine"));
    EXPECT_EQ(bundleBuild(), QStringLiteral("1"));
}

TEST_F(LinuxUpdaterTest, MoreBytesThanAnnouncedAbortTheDownload) {
    const QByteArray archive = *writeUpdateArchive(releaseEntries());
    // The signature covers the whole archive and is right. Only the announced length is 100 bytes
    // short, so the download itself has to stop.
    publish(archive, "2", std::nullopt, true, archive.size() - 100);
    makeUpdater();
    check();
    EXPECT_EQ(updater->failureStage(), UpdateFailureStage::download);
    EXPECT_EQ(failedCode(), QStringLiteral("2001"));
    EXPECT_EQ(besideBundle(), QStringList{QStringLiteral("QuillonTodo.app")});
}

TEST_F(LinuxUpdaterTest, UntrustedCertificatesAndHttpAreRefused) {
    publish(*writeUpdateArchive(releaseEntries()));
    // The system's authorities do not know the throw-away one.
    makeUpdater({}, {}, false);
    check();
    EXPECT_EQ(failedCode(), QStringLiteral("-1202"));
    // The TLS handshake fails before a request is sent, so the server counts none.
    EXPECT_EQ(server.hits(QStringLiteral("/appcast.xml")), 0);
    // The process has to be over before makeUpdater runs again, since a QProcess that is still
    // running cannot be started a second time.
    updater.reset();
    app.kill();
    app.waitForFinished();

    // An http feed never leaves the machine.
    server.answer(QStringLiteral("/plain.xml")).body = "<rss/>";
    makeUpdater(server.plainUrl(QStringLiteral("/plain.xml")));
    check();
    EXPECT_EQ(failedCode(), QStringLiteral("-1002"));
    EXPECT_EQ(server.hits(QStringLiteral("/plain.xml")), 0);
    updater.reset();
    app.kill();
    app.waitForFinished();

    // A redirect from https to http is not followed.
    test::HttpAnswer& hop = server.answer(QStringLiteral("/moved.xml"));
    hop.status = 302;
    hop.location = server.plainUrl(QStringLiteral("/plain.xml")).toEncoded();
    makeUpdater(server.url(QStringLiteral("/moved.xml")));
    check();
    // The https address is asked once and its redirect goes no further, with the same code as an
    // http feed given directly.
    EXPECT_EQ(server.hits(QStringLiteral("/moved.xml")), 1);
    EXPECT_EQ(server.hits(QStringLiteral("/plain.xml")), 0);
    EXPECT_EQ(failedCode(), QStringLiteral("-1002"));
}

TEST(ReleaseTool, MakesAKeySignsAndPrintsAnItemTheEngineReads) {
    test::TempFolder folder;
    auto run = [](const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(QUILLON_RELEASE_TOOL), arguments);
        tool.waitForFinished(20000);
        // An expectation rather than an assertion, because a fatal one cannot be used in a lambda
        // that returns a value. The output is returned even after a failure.
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return tool.readAllStandardOutput().trimmed();
    };
    const QString keyFile = folder.file(QStringLiteral("release.key"));
    const QByteArray publicKey = run({QStringLiteral("keygen"), keyFile});
    // The file holds the private key, so only its owner may read it.
    EXPECT_EQ(test::fileMode(keyFile), 0600);
    EXPECT_EQ(decodeStrictBase64(publicKey)->size(), 32);
    // The public key can be had again from the key file alone, so it need not be kept apart.
    EXPECT_EQ(run({QStringLiteral("public-key"), keyFile}), publicKey);

    const QString bundleFolder = folder.file(QStringLiteral("QuillonTodo.app"));
    QDir().mkpath(bundleFolder + QStringLiteral("/bin"));
    test::writeFile(bundleFolder + QStringLiteral("/Info.json"), infoJson("7", "2.0.0"));
    const QString archive = folder.file(QStringLiteral("QuillonTodo-7.zip"));
    run({QStringLiteral("pack"), bundleFolder, archive});
    const QByteArray signature = run({QStringLiteral("sign"), keyFile, archive});
    // Checked with the engine's own verify, so the tool and the engine have to agree on the
    // signature and its encoding.
    EXPECT_TRUE(ed25519::verify(*decodeStrictBase64(publicKey), test::readFile(archive), *decodeStrictBase64(signature)));

    const QByteArray item = run({QStringLiteral("item"), keyFile, archive, QStringLiteral("https://example.com/Q-7.zip"),
                                 QStringLiteral("7"), QStringLiteral("2.0.0")});
    // The tool prints one item and no feed, so the test adds the same envelope that publish uses.
    const QByteArray feed = "<rss version=\"2.0\" xmlns:quillon=\"" + Appcast::kNamespace.toUtf8() + "\"><channel>" + item +
                            "</channel></rss>";
    auto parsed = Appcast::parse(feed, QStringLiteral("1"));
    ASSERT_TRUE(std::holds_alternative<std::vector<AppcastItem>>(parsed)) << item.toStdString();
    const auto& items = std::get<std::vector<AppcastItem>>(parsed);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].versionString, QStringLiteral("7"));
    EXPECT_EQ(items[0].enclosureLength, QFileInfo(archive).size());
    // Ed25519 signatures are deterministic: the same key and bytes give the same result, so the
    // item's signature must equal the one from `sign`.
    EXPECT_EQ(items[0].edSignature.toLatin1(), signature);
}

}  // namespace
}  // namespace quillon
