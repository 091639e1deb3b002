/*
 * Drives the export controller through its whole flow on a real window: request, confirmation,
 * save dialog, export, and the success or failure alert. The fixture replaces the save dialog, the
 * clock, the exporter and the reveal step with recorders, so the flow tests write no archive and
 * read the order of steps from the controller's state and from what was recorded. Between steps
 * the event loop is settled before the next alert is looked up. Other tests cover the appearance
 * of the dialogs, the proposed file name, the export sources and the fallback of the reveal step.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "core/errors/PlatformFailure.h"
#include "core/log/DiagnosticLog.h"
#include "diagnostics/DiagnosticExportFailure.h"
#include "diagnostics/DiagnosticIdentity.h"
#include "diagnostics/DiagnosticsController.h"
#include "diagnostics/DiagnosticsSupportView.h"
#include "diagnostics/FileManagerReveal.h"
#include "tests/diagnostics/DiagnosticsAppFixture.h"
#include "tests/support/TempFolders.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon::testing {
namespace {

// Finds a button by its exact visible text, so a changed label makes the lookup fail. The result
// is null when no button has that text.
QPushButton* button(QMessageBox* box, const QString& text) {
    for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text() == text) return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
}

// Takes the URLs the desktop would have opened.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    // Called by name: setUrlHandler gets the string open and finds the slot through Qt's
    // meta-object. The name here and that string must agree, and the class needs Q_OBJECT and the
    // moc include at the end.
    void open(const QUrl& url) { opened.push_back(url); }
};

// One pass may post events that only the next one handles, so a few passes are made. The number is
// bounded and nothing is waited for; work that takes time needs qWaitFor.
void settleEvents() {
    for (int pass = 0; pass < 6; ++pass) QCoreApplication::processEvents();
}

// The controller on a plain shown window, with a save dialog the test answers and an
// exporter the test scripts.
class DiagnosticsControllerTest : public ::testing::Test {
protected:
    DiagnosticsControllerTest() : log(std::nullopt) {
        window.resize(400, 300);
        controller.setSaveDialog(saveDialog.function());
        controller.setNow([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
        controller.setReveal([this](const QString& path) { revealed.push_back(path); });
        // Stands in for the real exporter. The destination is recorded before the scripted
        // failure, so a failed attempt counts as well. The tests change failing and read exported
        // only while no export is running.
        controller.setExporter([this](const QString& destination, const DiagnosticSnapshot&,
                                      const DiagnosticExportSources&, bool includeCrashReports, Date) {
            exported.push_back(destination);
            EXPECT_TRUE(includeCrashReports);
            if (failing) throw DiagnosticExportFailure(DiagnosticExportFailure::Kind::archiveFailed);
            return exportResult;
        });
    }
    void showWindow() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Alerts are children of the window and are told apart by object name. Null means that none
    // with this name exists.
    QMessageBox* alert(const char* name) { return window.findChild<QMessageBox*>(QString::fromLatin1(name)); }
    // Takes the flow as far as the open save dialog, which the test then answers. An ASSERT in
    // here returns only from this helper.
    void confirm() {
        controller.beginExport(&window, [] { return true; });
        settleEvents();
        QMessageBox* confirmation = alert("diagnostics-confirmation");
        ASSERT_NE(confirmation, nullptr);
        button(confirmation, "Export…")->click();
        settleEvents();
    }
    void waitForExport() { ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isExporting(); }, 30000)); }

    DiagnosticLog log;
    int captures = 0;
    // Takes log, so log has to be declared above it. The two callbacks supply an empty snapshot
    // and empty sources, since the scripted exporter looks at neither.
    DiagnosticsController controller{log, [this] { ++captures; return DiagnosticSnapshot(); },
                                     [] { return DiagnosticExportSources(); }};
    QWidget window;
    FakeSaveDialog saveDialog;
    std::vector<QString> revealed;
    std::vector<QString> exported;
    DiagnosticExportResult exportResult;
    bool failing = false;
};

TEST_F(DiagnosticsControllerTest, ARequestWaitsForAWindowAndCancelEndsTheFlowQuietly) {
    // Asked for while the window is closed: pending until it shows.
    controller.beginExport(&window, [] { return true; });
    settleEvents();
    EXPECT_TRUE(controller.isPresented());
    EXPECT_EQ(controller.activeAlert(), nullptr);
    showWindow();
    settleEvents();
    QMessageBox* confirmation = alert("diagnostics-confirmation");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(controller.activeAlert(), confirmation);
    EXPECT_EQ(confirmation->windowModality(), Qt::WindowModal);
    EXPECT_EQ(confirmation->text(), "Export Diagnostics");
    EXPECT_EQ(confirmation->windowTitle(), "PirelMenu");  // the app's display name, like its other windows
    const std::unique_ptr<QMessageBox> chinese(DiagnosticsController::confirmation(false));
    EXPECT_EQ(chinese->windowTitle(), QStringLiteral("皮瑞菜单"));
    EXPECT_EQ(confirmation->informativeText(), "Includes logs and crash reports. Saved locally only.");
    EXPECT_EQ(confirmation->defaultButton(), button(confirmation, "Export…"));
    EXPECT_EQ(confirmation->escapeButton(), button(confirmation, "Cancel"));

    // A second request while the confirmation is up changes nothing.
    controller.present();
    controller.beginExport(&window, [] { return true; });
    settleEvents();
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 1);
    EXPECT_EQ(window.findChildren<DiagnosticsSupportView*>().size(), 1);

    QTest::keyClick(confirmation, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(controller.isPresented());
    EXPECT_EQ(controller.activeAlert(), nullptr);
    EXPECT_TRUE(saveDialog.requests.empty());
    // Cancelling before a destination is chosen costs nothing: no snapshot was taken.
    EXPECT_EQ(captures, 0);
}

TEST_F(DiagnosticsControllerTest, ConfirmSaveExportAndShowTheFileInTheFileManager) {
    showWindow();
    // An issue does not make the export fail; it only adds the note about skipped reports to the
    // success text.
    exportResult.issues = {QStringLiteral("no_local_log_events")};
    exportResult.crashReportCount = 1;
    confirm();
    ASSERT_EQ(saveDialog.requests.size(), 1u);
    EXPECT_EQ(saveDialog.windows.front(), &window);
    EXPECT_EQ(saveDialog.requests.front().title, "Export Diagnostics");
    EXPECT_EQ(saveDialog.requests.front().prompt, "Export");
    EXPECT_EQ(saveDialog.requests.front().proposedName, "PirelMenu-Diagnostics-2026-03-05_140709.zip");
    EXPECT_TRUE(controller.isChoosingDestination());
    // Neither a second flow nor a second dialog while the dialog is open.
    controller.present();
    EXPECT_FALSE(controller.isPresented());

    saveDialog.answer(QStringLiteral("/chosen/place.zip"));
    // Already true when answer returns, so the state is entered before the event loop runs again.
    EXPECT_TRUE(controller.isExporting());
    EXPECT_EQ(captures, 1);
    controller.present();
    EXPECT_FALSE(controller.isPresented());
    waitForExport();
    settleEvents();

    EXPECT_EQ(exported, std::vector<QString>{"/chosen/place.zip"});
    EXPECT_EQ(controller.resultURL(), QStringLiteral("/chosen/place.zip"));
    ASSERT_TRUE(controller.result());
    EXPECT_FALSE(controller.failed());
    QMessageBox* success = alert("diagnostics-success");
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->text(), "Diagnostics Saved");
    EXPECT_EQ(success->windowTitle(), "PirelMenu");
    EXPECT_EQ(success->informativeText(), "Unavailable reports were skipped. See the notes in the archive.");
    button(success, "Show in File Manager")->click();
    settleEvents();
    EXPECT_EQ(revealed, std::vector<QString>{"/chosen/place.zip"});
    EXPECT_EQ(controller.activeAlert(), nullptr);
}

TEST_F(DiagnosticsControllerTest, AFailureOffersRetryStraightBackToTheSaveDialog) {
    showWindow();
    failing = true;
    confirm();
    saveDialog.answer(QStringLiteral("/read-only/place.zip"));
    waitForExport();
    settleEvents();
    EXPECT_TRUE(controller.failed());
    QMessageBox* failure = alert("diagnostics-failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), "Couldn’t Export Diagnostics");
    EXPECT_EQ(failure->windowTitle(), "PirelMenu");
    EXPECT_EQ(failure->informativeText(), "Check the save location and available space, then try again.");
    EXPECT_EQ(failure->escapeButton(), button(failure, "Cancel"));

    // The clock moves on so that the retry must work out a new name, 140800 in place of 140709.
    controller.setNow([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 8, 0)); });
    button(failure, "Retry…")->click();
    settleEvents();
    EXPECT_EQ(alert("diagnostics-confirmation"), nullptr) << "no second confirmation";
    ASSERT_EQ(saveDialog.requests.size(), 2u);
    EXPECT_EQ(saveDialog.requests.back().proposedName, "PirelMenu-Diagnostics-2026-03-05_140800.zip");

    failing = false;
    saveDialog.answer(QStringLiteral("/elsewhere/place.zip"));
    EXPECT_FALSE(controller.failed()) << "a new export clears the last outcome";
    waitForExport();
    settleEvents();
    ASSERT_NE(alert("diagnostics-success"), nullptr);
    // The scripted result has no issues this time, so there is nothing to add under the title.
    EXPECT_TRUE(alert("diagnostics-success")->informativeText().isEmpty());
    button(alert("diagnostics-success"), "Done")->click();
    settleEvents();
    EXPECT_TRUE(revealed.empty());
}

TEST_F(DiagnosticsControllerTest, ACancelledSaveDialogEndsTheFlowAndAHiddenWindowGetsNoResultAlert) {
    showWindow();
    confirm();
    saveDialog.answer(std::nullopt);
    EXPECT_FALSE(controller.isChoosingDestination());
    EXPECT_TRUE(exported.empty());

    confirm();
    saveDialog.answer(QStringLiteral("/chosen/place.zip"));
    // The window goes away before the outcome is handled. The controller still stores the outcome;
    // only the alert is left out.
    window.hide();
    waitForExport();
    settleEvents();
    EXPECT_EQ(controller.resultURL(), QStringLiteral("/chosen/place.zip"));
    EXPECT_EQ(controller.activeAlert(), nullptr);
}

// The mean lightness (0–255) of a dialog as drawn.
int drawnLightness(QWidget& dialog) {
    // grab draws the widget with its children into a picture. RGB32 has no alpha channel, so each
    // pixel has a plain colour to measure.
    const QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Wide enough for large pictures: at up to 255 per pixel, a signed 32-bit sum would overflow
    // beyond about 8.4 million pixels.
    long long sum = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) sum += QColor(shot.pixel(x, y)).lightness();
    }
    // The 1 guards the division when the picture is empty; the result is then 0.
    return int(sum / std::max(1LL, (long long)shot.width() * shot.height()));
}

// Restores the shared appearance a test changes.
struct AppearanceScope {
    ~AppearanceScope() { StyleSettings::shared().setAppearance(AppAppearance::system); }
};

// In Dark the confirmation and the save dialog are drawn dark, in Light light, and an open
// one follows a change; the save dialog is Qt's own, which takes the app's look.
TEST_F(DiagnosticsControllerTest, TheAlertAndTheSaveDialogFollowTheAppsAppearance) {
    // Restored when the test is left, even by a failing ASSERT, so later tests do not inherit
    // Dark.
    AppearanceScope restore;
    StyleSettings::shared().setAppearance(AppAppearance::dark);
    showWindow();
    controller.beginExport(&window, [] { return true; });
    settleEvents();
    QMessageBox* confirmation = alert("diagnostics-confirmation");
    ASSERT_NE(confirmation, nullptr);
    // A mean is used because text and icons differ from the background; 90 and 170 leave a wide
    // gap between a dark and a light dialog.
    EXPECT_LT(drawnLightness(*confirmation), 90) << "the confirmation is light in Dark";
    EXPECT_GT(confirmation->palette().color(QPalette::WindowText).lightness(), 180);

    QFileDialog* dialog = nullptr;
    showDiagnosticsSaveDialog(&window, {QStringLiteral("Export"), QStringLiteral("Export"), QStringLiteral("*.zip"),
                                        QStringLiteral("place.zip")},
                              [](std::optional<QString>) {});
    dialog = window.findChild<QFileDialog*>(QStringLiteral("diagnostics-save-dialog"));
    ASSERT_NE(dialog, nullptr);
    // A native dialog would be drawn by the desktop and not by Qt, so its look would not come from
    // the app's palette.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_LT(drawnLightness(*dialog), 90) << "the save dialog is light in Dark";

    StyleSettings::shared().setAppearance(AppAppearance::light);
    EXPECT_GT(drawnLightness(*confirmation), 170) << "the open confirmation did not follow Light";
    EXPECT_GT(drawnLightness(*dialog), 170) << "the open save dialog did not follow Light";
    dialog->reject();
    QTest::keyClick(confirmation, Qt::Key_Escape);
    settleEvents();
}

TEST(DiagnosticsFileNameTest, TheProposedNameIsGregorianWithAsciiDigitsInEveryLocale) {
    const QDateTime at(QDate(2026, 3, 5), QTime(14, 7, 9));
    // A default-constructed QLocale copies the current default, kept here so that it can be put
    // back.
    const QLocale before;
    for (const char* locale : {"th_TH", "ar_EG", "fa_IR", "zh_CN", "en_US"}) {
        // These locales could otherwise change the text: the Thai calendar counts 2026 as 2569,
        // and Arabic and Persian have digits of their own.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(DiagnosticsController::proposedFileName(true, at), "PirelMenu-Diagnostics-2026-03-05_140709.zip")
            << locale;
        EXPECT_EQ(DiagnosticsController::proposedFileName(false, at), "皮瑞菜单-Diagnostics-2026-03-05_140709.zip")
            << locale;
    }
    QLocale::setDefault(before);
}

class DiagnosticsSourcesTest : public DiagnosticsAppTest {};

TEST_F(DiagnosticsSourcesTest, TheSourcesCoverBothSoundFoldersAndThisAppsCrashFolder) {
    launch();
    seedMarkers();
    const AppEnvironment release(Json::parse(R"({"CFBundleIdentifier":"app.quillon.todo"})"),
                                 LibraryFolders::underRoot(folders.path()));
    const DiagnosticExportSources sources =
        DiagnosticsController::sources(app->preferences(), release, Json::parse(R"({"CFBundleIdentifier":"app.quillon.todo"})"));
    EXPECT_EQ(sources.dataDirectory, dataFolder());
    // The files are named by their 64-character ids and extensions, not by the song names the user
    // saw. The Pomodoro sound comes before the to-do sound.
    EXPECT_EQ(sources.audio, (std::vector<QString>{dataFolder() + "/Sounds/" + QString(64, 'a') + ".mp3",
                                                   dataFolder() + "/TodoSounds/" + QString(64, 'b') + ".m4a"}));
    EXPECT_EQ(sources.crashDirectories, std::vector<QString>{folders.path() + "/state/QuillonTodo/CrashReports"});
    EXPECT_EQ(sources.bundleID, "app.quillon.todo");
    EXPECT_EQ(sources.processNames, (std::set<QString>{"Quillon", "QuillonTodo"}));

    // Without an identifier of its own: the channel's default.
    const AppEnvironment development(Json::object(), LibraryFolders::underRoot(folders.path()));
    const DiagnosticExportSources bare = DiagnosticsController::sources(app->preferences(), development, Json::object());
    EXPECT_EQ(bare.bundleID, AppEnvironment::releaseBundleIdentifier() + ".development");
    // The development channel has its own crash folder, so the two builds do not collect each
    // other's reports.
    EXPECT_EQ(bare.crashDirectories,
              std::vector<QString>{folders.path() + "/state/QuillonTodo-Development/CrashReports"});
}

TEST(FileManagerRevealTest, WithoutAFileManagerOnTheBusTheFolderIsOpened) {
    // No session bus, or one without a file manager: both end in opening the folder.
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receiver, "open");
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    test::TempFolder folder;
    revealInFileManager(folder.file(QStringLiteral("archive.zip")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !receiver.opened.empty(); }, 10000)) << bus.toStdString();
    // Removed before the ASSERT, which may end the test and destroy receiver while Qt would still
    // call it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(receiver.opened.size(), 1u);
    EXPECT_EQ(receiver.opened.front(), QUrl::fromLocalFile(folder.path()));
}

}  // namespace
}  // namespace quillon::testing

#include "DiagnosticsControllerTests.moc"
