/*
 * Checks what follows a failed update check: how long to wait, whether to try again, whether the
 * failure counts as one of configuration, and how the retry record is kept. The policy tests pass
 * hand-built errors straight to static functions, without a controller or an engine. The record
 * tests follow a state from its JSON bytes, through the clean-up against the current time, into a
 * settings file and back. Dates are fixed numbers, so the results do not depend on the machine's
 * clock.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "tests/support/TempFolders.h"
#include "updates/controller/RecoveryState.h"
#include "updates/controller/UpdateRecoveryPolicy.h"

namespace quillon {
namespace {

// Attempts below 1 share the first delay and attempts from 8 on share the last, so a damaged or
// very large count still gives a usable wait. From 4 to 7 the delay doubles, 3600 to 28800
// seconds; attempt 8 then goes to a full day, not to 57600.
TEST(UpdateRecoveryPolicy, DelayTableGrowsToADay) {
    const std::vector<std::pair<int, double>> table = {{-3, 30}, {0, 30},     {1, 30},     {2, 120},    {3, 600},
                                                       {4, 3600}, {5, 7200}, {6, 14400}, {7, 28800}, {8, 86400},
                                                       {40, 86400}};
    for (const auto& [attempt, seconds] : table) EXPECT_EQ(UpdateRecoveryPolicy::delay(attempt), seconds) << attempt;
}

UpdateError downloadError(const QString& description) { return engineError(updateError::download, description); }

// The status is the number in parentheses that ends the description. A plus sign is accepted,
// while 99, an empty pair, a mixed "4x4" and text after the parenthesis give no status.
TEST(UpdateRecoveryPolicy, HttpStatusFromTheDescriptionOrTheChain) {
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(downloadError(QStringLiteral("Download failed (404)"))), 404);
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(downloadError(QStringLiteral("Download failed (+503)"))), 503);
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(downloadError(QStringLiteral("Download failed (99)"))), std::nullopt);
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(downloadError(QStringLiteral("Download failed ()"))), std::nullopt);
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(downloadError(QStringLiteral("Download failed (4x4)"))), std::nullopt);
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(downloadError(QStringLiteral("(500) trailing"))), std::nullopt);
    // Only the download code reads its description.
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(engineError(updateError::feed, QStringLiteral("x (404)"))), std::nullopt);

    // A chain of ten errors: a status on the ninth is out of reach, on the eighth it counts.
    auto chain = [](int withStatus) {
        // The chain is built from the inside out: error 10 comes first and each pass wraps it in
        // the next lower number, so the caller receives error 1. The status is set on the inner
        // error just before wrapping. For chain(9) that happens at position 8, where the inner
        // error is number 9.
        UpdateError error = networkFailure(networkError::timedOut, QStringLiteral("10"));
        for (int position = 9; position >= 1; --position) {
            UpdateError outer = networkFailure(networkError::timedOut, QString::number(position));
            UpdateError inner = error;
            if (position + 1 == withStatus) inner.httpStatus = 418;
            error = outer.withUnderlying(inner);
        }
        return error;
    };
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(chain(9)), std::nullopt);
    EXPECT_EQ(UpdateRecoveryPolicy::httpStatus(chain(8)), 418);
}

// The two answers are independent. A 404 is both retried and reported as a configuration failure,
// a 503 is retried without that label, and a cancelled request is neither.
TEST(UpdateRecoveryPolicy, ClassifierTable) {
    struct Case {
        UpdateError error;
        bool recoverable;
        bool configuration;
    };
    // Rows give the error, then recoverable, then configuration. The loop prints the row index on
    // a failure, counted from 0.
    const std::vector<Case> cases = {
        {networkFailure(networkError::cancelled, {}), false, false},
        {networkFailure(networkError::timedOut, {}), true, false},
        {networkFailure(networkError::notConnectedToInternet, {}), true, false},
        {networkFailure(networkError::certificateUntrusted, {}), true, true},
        {networkFailure(networkError::secureConnectionFailed, {}), true, true},
        {networkFailure(networkError::unsupportedURL, {}), true, true},
        {engineError(updateError::feed, {}), true, true},
        {engineError(updateError::download, QStringLiteral("x (404)")), true, true},
        {engineError(updateError::download, QStringLiteral("x (408)")), true, false},
        {engineError(updateError::download, QStringLiteral("x (429)")), true, false},
        {engineError(updateError::download, QStringLiteral("x (503)")), true, false},
        {engineError(updateError::download, {}), true, false},
        {engineError(updateError::unpacking, {}), true, true},
        {engineError(updateError::signature, {}), true, true},
        {engineError(updateError::validation, {}), true, true},
        {engineError(updateError::noUpdate, {}), false, false},
        {engineError(updateError::installationCancelled, {}), false, false},
        {UpdateError{QStringLiteral("POSIX"), 13, {}, std::nullopt, nullptr}, false, false},
        // A network error below decides over the engine's code.
        {engineError(updateError::feed, {}).withUnderlying(networkFailure(networkError::timedOut, {})), true, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(UpdateRecoveryPolicy::isRecoverable(cases[i].error), cases[i].recoverable) << i;
        EXPECT_EQ(UpdateRecoveryPolicy::isConfigurationFailure(cases[i].error), cases[i].configuration) << i;
    }
}

TEST(RecoveryState, ReadsWhatItWritesAndRefusesOtherShapes) {
    const RecoveryState state{3, Date(1000.5), Date(900)};
    EXPECT_EQ(RecoveryState::decode(state.encode()), state);
    // The count is read back as written, even when negative; the delay table is what maps such
    // values to the first delay.
    EXPECT_EQ(RecoveryState::decode(R"({"attempt": -5})")->attempt, -5);
    EXPECT_EQ(RecoveryState::decode(R"({"attempt": 2, "extra": true})")->attempt, 2);
    // The attempt is the one required field and must be a number. A date may be absent, but a date
    // of the wrong type refuses the whole record.
    EXPECT_FALSE(RecoveryState::decode(R"({"notBefore": 3})"));
    EXPECT_FALSE(RecoveryState::decode(R"({"attempt": "2"})"));
    EXPECT_FALSE(RecoveryState::decode(R"({"attempt": 2, "notBefore": "soon"})"));
    EXPECT_FALSE(RecoveryState::decode("not json"));
    // This is balanced JSON, and an unknown key was accepted above, so it is the 100000 nested
    // arrays that get it refused. Decoding must come back with no value instead of exhausting the
    // stack.
    EXPECT_FALSE(RecoveryState::decode(R"({"attempt":2,"deep":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"));
}

TEST(RecoveryState, AClockOnceSetAheadCannotSilenceChecks) {
    const Date now(800000000);
    // Both dates lie in the future, as after a clock that ran ahead and was put right. A last
    // check one hour ahead cannot be true and is dropped; a wait of 30 days is cut to one day from
    // now, the longest delay in the table.
    const RecoveryState stored{1, now.addingSeconds(30 * 86400), now.addingSeconds(3600)};
    const RecoveryState safe = stored.sanitised(now);
    EXPECT_EQ(safe.lastSuccessfulCheck, std::nullopt);
    EXPECT_EQ(safe.notBefore, now.addingSeconds(86400));
    // A wait of 60 seconds and a check one minute ago are plausible, so the clean-up must leave
    // the record exactly as it was.
    const RecoveryState sound{1, now.addingSeconds(60), now.addingSeconds(-60)};
    EXPECT_EQ(sound.sanitised(now), sound);
}

TEST(RecoveryState, LivesAsBytesInTheSettingsFile) {
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("settings.conf"));
    {
        // The inner scope matters: the QSettings destructor writes pending changes, so the second
        // object opens a file that already holds the record.
        QSettings settings(path, QSettings::IniFormat);
        RecoveryState{2, Date(5), std::nullopt}.save(settings);
    }
    QSettings settings(path, QSettings::IniFormat);
    // The INI format marks byte arrays, so the type survives the file. Loading relies on it: the
    // text stored below is valid JSON with an attempt, yet it is refused for being a string.
    EXPECT_EQ(settings.value(RecoveryState::kKey).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(RecoveryState::load(settings), (RecoveryState{2, Date(5), std::nullopt}));
    settings.setValue(RecoveryState::kKey, QStringLiteral("{\"attempt\": 4}"));
    EXPECT_FALSE(RecoveryState::load(settings)) << "a text value is not the stored form";
}

}  // namespace
}  // namespace quillon
