/*
 * Checks the driver that stands between the update engine and the controller: it handles ordinary
 * updates silently and hands special cases to the standard windows. The fixture replaces those
 * windows with a recorder, so a test can tell which calls were forwarded and which the driver
 * answered itself. Engine events enter through the driver, move the controller's status, and
 * return to the engine as choices. Several tests depend on which side is in charge at that moment,
 * so the order of their calls matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/updates/UpdaterTestSupport.h"
#include "updates/driver/AppUpdateUserDriver.h"
#include "updates/views/StandardUpdateDriver.h"

namespace quillon {
namespace {

// The engine's windows as a recorder: which calls reached them, and the replies kept.
class RecordingStandardDriver final : public UpdateUserDriver {
public:
    // Names in order of arrival. Tests compare the whole list, so a call that was forwarded by
    // mistake shows up as well as one that is absent.
    std::vector<std::string> calls;
    // Keeping a reply leaves the found update unanswered until the test runs it, as an open window
    // would while the user thinks.
    std::vector<ChoiceReply> foundReplies;
    // Held and not run, so a test can see that the driver did not acknowledge an error on the
    // window's behalf.
    std::vector<Acknowledgement> acknowledgements;

    void showUpdatePermissionRequest(PermissionReply) override { calls.push_back("permission"); }
    void showUserInitiatedUpdateCheck(Cancellation) override { calls.push_back("userCheck"); }
    void showUpdateFound(const AppcastItem&, const UpdateState&, ChoiceReply reply) override {
        calls.push_back("found");
        foundReplies.push_back(reply);
    }
    void showUpdateReleaseNotes(const QByteArray&) override { calls.push_back("notes"); }
    void showUpdateReleaseNotesFailedToDownload(const UpdateError&) override { calls.push_back("notesFailed"); }
    void showUpdateNotFound(const UpdateError&, Acknowledgement) override { calls.push_back("notFound"); }
    void showUpdaterError(const UpdateError&, Acknowledgement a) override {
        calls.push_back("error");
        acknowledgements.push_back(a);
    }
    void showDownloadInitiated(Cancellation) override { calls.push_back("downloadInitiated"); }
    void showDownloadDidReceiveExpectedContentLength(std::uint64_t) override { calls.push_back("length"); }
    void showDownloadDidReceiveData(std::uint64_t) override { calls.push_back("data"); }
    void showDownloadDidStartExtractingUpdate() override { calls.push_back("extracting"); }
    void showExtractionReceivedProgress(double) override { calls.push_back("extraction"); }
    void showReadyToInstallAndRelaunch(ChoiceReply) override { calls.push_back("ready"); }
    void showInstallingUpdate(bool, Cancellation) override { calls.push_back("installing"); }
    void showUpdateInstalledAndRelaunched(bool, Acknowledgement) override { calls.push_back("installed"); }
    void dismissUpdateInstallation() override { calls.push_back("dismiss"); }
    void showUpdateInFocus() override { calls.push_back("focus"); }
};

class UserDriverTest : public ::testing::Test {
protected:
    UserDriverTest() {
        // The factory runs when the driver first needs a standard window, so a null pointer in a
        // test means that none was opened. The driver owns the recorder; the fixture keeps a plain
        // pointer for looking at it.
        harness.makeStandard = [this] {
            auto driver = std::make_unique<RecordingStandardDriver>();
            standard = driver.get();
            return driver;
        };
        updater = harness.make();
        updater->start();
    }
    // Valid because the constructor has already made and started the controller.
    AppUpdateUserDriver& driver() { return *updater->userDriver(); }
    FakeUpdater& engine() { return *harness.engine; }

    // The order of these members matters. The controller holds pointers to the harness's settings,
    // log and clock, so it is declared last and destroyed first.
    test::UpdaterHarness harness;
    RecordingStandardDriver* standard = nullptr;
    std::unique_ptr<AppUpdater> updater;
};

TEST_F(UserDriverTest, ProgressIsNoneWithoutALengthOrPastIt) {
    updater->willDownloadUpdate(FakeUpdater::defaultItem());
    driver().showDownloadInitiated(UpdateUserDriver::Cancellation([] {}));
    // A length of 0 means unknown, so 10 bytes give no fraction. When the length 40 arrives the
    // count is kept, giving 10/40 = 0.25; another 40 bytes make 50 of 40, and the fraction is
    // withdrawn.
    driver().showDownloadDidReceiveExpectedContentLength(0);
    driver().showDownloadDidReceiveData(10);
    EXPECT_EQ(updater->downloadProgress(), std::nullopt);
    driver().showDownloadDidReceiveExpectedContentLength(40);
    EXPECT_EQ(updater->downloadProgress(), 0.25);
    driver().showDownloadDidReceiveData(40);
    EXPECT_EQ(updater->downloadProgress(), std::nullopt) << "more bytes than announced";
    // The count stops at the largest value. Plain unsigned addition would wrap: 50 plus the
    // maximum gives 49.
    driver().showDownloadDidReceiveData(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(driver().receivedBytes(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(standard, nullptr) << "the silent road opens no window";
}

TEST_F(UserDriverTest, ABackgroundUpdateDownloadsOnlyWithBothAutomaticSettings) {
    engine().nextOutcome = FakeUpdater::Outcome::found;
    engine().downloadOnInstall = false;
    updater->setAutomaticallyChecksForUpdates(true);
    // Checks stay on and downloads go off, so the update is found but answered with dismiss and
    // offered to the user as available.
    engine().setAutomaticallyDownloadsUpdates(false);
    harness.time.advance(2 * 86400);
    // Asserted, so that the single dismiss below is known to come from a background check that
    // really ran.
    ASSERT_TRUE(engine().backgroundCheck());
    EXPECT_EQ(engine().choices, std::vector<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(updater->status(), UpdateStatus::availableVersion(QStringLiteral("1.1.0")));
    EXPECT_EQ(updater->primaryActionTitle(true), QStringLiteral("Continue Update…"));

    // "Continue Update…" runs a user check, whose found update is accepted.
    updater->performPrimaryAction();
    // The earlier dismiss is still first in the list; the last entry is the answer to the user's
    // own check.
    EXPECT_EQ(engine().choices.back(), UpdateChoice::install);
}

TEST_F(UserDriverTest, AnUpdateFoundWhileInstallingWaitsForRestartAndInstall) {
    // The engine says the installation is already under way. The driver keeps the reply and
    // reports ready, since answering now would restart the application without being asked.
    engine().replayFound(true, UpdateState::installing);
    EXPECT_EQ(updater->status(), UpdateStatus::readyToInstall);
    EXPECT_TRUE(engine().choices.empty()) << "no reply before the user restarts";
    // Set before the reply runs, because an install answer for an item marked signingFailed is
    // refused, as the next test shows.
    engine().item.signingValidationStatus = AppcastItem::signingPassed;
    updater->performPrimaryAction();
    EXPECT_EQ(engine().choices, std::vector<UpdateChoice>{UpdateChoice::install});
}

TEST_F(UserDriverTest, ASignatureFailureGoesToTheStandardWindowAndIsNeverInstalled) {
    engine().item.signingValidationStatus = AppcastItem::signingFailed;
    engine().nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->calls, std::vector<std::string>{"found"});
    EXPECT_TRUE(driver().usingStandard());
    EXPECT_TRUE(engine().choices.empty()) << "the silent driver did not answer for the user";

    // The standard window offers dismiss only; and should anything answer install,
    // the engine refuses to go on.
    EXPECT_EQ(StandardUpdateDriver::choicesFor(engine().item), std::vector<UpdateChoice>{UpdateChoice::dismiss});
    // Answers install in spite of the offered choices, to reach the engine's own refusal. Nothing
    // is staged, no install handler is kept, and the failure puts the controller into its retry
    // wait.
    standard->foundReplies.front()(UpdateChoice::install);
    EXPECT_TRUE(engine().refusedUnsafeInstall);
    EXPECT_FALSE(engine().staged());
    EXPECT_FALSE(updater->holdsImmediateInstallHandler());
    EXPECT_EQ(updater->status(), UpdateStatus::retryWaiting);
    EXPECT_EQ(standard->calls.back(), "error") << "forwarded while the standard window is in charge";

    // A reply is used once: a second answer does nothing.
    standard->foundReplies.front()(UpdateChoice::install);
    // The refused answer was still recorded as a choice, so a size of 1 shows that the second call
    // did not reach the engine.
    EXPECT_EQ(engine().choices.size(), 1u);
}

TEST_F(UserDriverTest, WithoutStandardWindowsAFailedSignatureIsDismissed) {
    // A harness of its own is needed: the fixture's supplies standard windows, while this one's
    // factory returns null. With no window to ask, dismiss is the only answer that cannot install
    // the update.
    test::UpdaterHarness bare;
    auto other = bare.make();
    other->start();
    bare.engine->item.signingValidationStatus = AppcastItem::signingFailed;
    bare.engine->nextOutcome = FakeUpdater::Outcome::found;
    other->checkForUpdates();
    EXPECT_EQ(bare.engine->choices, std::vector<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_FALSE(bare.engine->staged());
}

TEST_F(UserDriverTest, StandardWindowsTakeOverUntilASilentCase) {
    AppcastItem info = FakeUpdater::defaultItem();
    // An update that only informs also goes to the standard windows, although its signature has
    // not failed.
    info.isInformationOnlyUpdate = true;
    driver().showUpdateFound(info, {}, UpdateUserDriver::ChoiceReply([](UpdateChoice) {}));
    ASSERT_NE(standard, nullptr);
    driver().showUpdateReleaseNotes("notes");
    int acknowledged = 0;
    // Both messages are acknowledged by the driver itself and are not forwarded, which is why
    // neither appears in the recorded calls below.
    driver().showUpdateNotFound(engineError(updateError::noUpdate, {}), Acknowledgement([&] { ++acknowledged; }));
    driver().showUpdateInstalledAndRelaunched(true, Acknowledgement([&] { ++acknowledged; }));
    EXPECT_EQ(acknowledged, 2) << "acknowledged at once, even while the standard windows are in charge";
    driver().showUpdaterError(networkFailure(networkError::timedOut, {}), Acknowledgement([&] { ++acknowledged; }));
    EXPECT_EQ(acknowledged, 2) << "the standard window holds the acknowledgement";
    EXPECT_EQ(updater->status(), UpdateStatus::retryWaiting) << "the controller recorded the failure";
    EXPECT_EQ(standard->calls, (std::vector<std::string>{"found", "notes", "error"}));

    // Ready to install is a silent case, so the driver dismisses the standard windows and takes
    // over again. The recorder outlives that dismissal, so its last call can still be read.
    driver().showReadyToInstallAndRelaunch(UpdateUserDriver::ChoiceReply([](UpdateChoice) {}));
    EXPECT_FALSE(driver().usingStandard());
    EXPECT_EQ(standard->calls.back(), "dismiss");
    EXPECT_EQ(updater->status(), UpdateStatus::readyToInstall);
    driver().dismissUpdateInstallation();
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
    EXPECT_FALSE(updater->holdsImmediateInstallHandler());
}

TEST(OnceReply, RunsAtMostOnceAcrossCopies) {
    int runs = 0;
    // Copies share one used mark. The copy runs with 2, the original is then ignored, and the sum
    // stays 2 instead of 7; the original also reports itself as used.
    OnceReply<int> reply([&](int value) { runs += value; });
    OnceReply<int> copy = reply;
    copy(2);
    reply(5);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(reply.used());
}

}  // namespace
}  // namespace quillon
