/*
 * Checks how the facts for a diagnostic export are gathered: first the environment fields from
 * hand-made facts, then whole snapshots taken from a running app with its real stores. The
 * snapshot tests put damaged files or the clock in place before launch and seed or drive the
 * stores afterwards. app->diagnosticSnapshot() collects from the full app, while
 * DiagnosticSnapshot::capture is called directly where a store is left out or another instant is
 * wanted.
 */
#include <gtest/gtest.h>

#include "core/log/DiagnosticLog.h"
#include "diagnostics/DiagnosticEnvironment.h"
#include "diagnostics/DiagnosticSnapshot.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Uuid.h"
#include "pomodoro/store/PomodoroStore.h"
#include "tests/diagnostics/DiagnosticsAppFixture.h"
#include "tests/support/TimeZoneData.h"

namespace quillon::testing {
namespace {

TEST(DiagnosticEnvironmentTest, WritesTheBundleSystemAndEachScreen) {
    DiagnosticEnvironment facts;
    facts.bundleInfo = Json::parse(R"({"CFBundleShortVersionString":"1.2.0","CFBundleVersion":"42"})");
    facts.bundleIdentifier = QStringLiteral("app.quillon.todo");
    facts.operatingSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)");
    facts.preferredLanguages = {QStringLiteral("zh-Hans-CN"), QStringLiteral("en-GB")};
    // A zone the machine has no data for would give an invalid QTimeZone, so this is checked
    // before one is built.
    ASSERT_TRUE(test::knowsTimeZone("Asia/Shanghai"));
    facts.timeZone = QTimeZone("Asia/Shanghai");
    facts.reduceMotion = true;
    // The half point in 982.5 is dropped, giving 1512x982, while a scale keeps one decimal.
    // Screens are numbered from 0 in list order.
    facts.screens = {{QSizeF(1512, 982.5), 2.0}, {QSizeF(1920, 1080), 1.0}};
    const LogFields fields = facts.fields(Date::fromUnix(1800000000));
    // Shanghai is 8 hours ahead, 8 × 3600 = 28800 seconds. Only the first preferred language is
    // written, and the macos key carries the operating system text, here that of a Debian system.
    EXPECT_EQ(fields, (LogFields{{"version", "1.2.0"},
                                 {"build", "42"},
                                 {"bundle_id", "app.quillon.todo"},
                                 {"macos", "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)"},
                                 {"language", "zh-Hans-CN"},
                                 {"timezone", "Asia/Shanghai"},
                                 {"utc_offset_seconds", "28800"},
                                 {"reduce_motion", "true"},
                                 {"screen_count", "2"},
                                 {"architecture", buildArchitecture()},
                                 {"screen_0_points", "1512x982"},
                                 {"screen_0_scale", "2.0"},
                                 {"screen_1_points", "1920x1080"},
                                 {"screen_1_scale", "1.0"}}));
}

TEST(DiagnosticEnvironmentTest, FallsBackWhereNothingIsKnown) {
    DiagnosticEnvironment facts;
    // The version is a number where a string belongs, so it is treated like an absent one and
    // becomes development.
    facts.bundleInfo = Json::parse(R"({"CFBundleShortVersionString":7})");
    // New York's rule written out, so that no later zone data can move its January offset.
    facts.timeZone = QTimeZone("EST5EDT,M3.2.0,M11.1.0");
    ASSERT_TRUE(facts.timeZone.isValid()) << "Qt does not read the zone rule";
    const LogFields fields = facts.fields(Date::fromUnix(1800000000));  // January: UTC−5
    EXPECT_EQ(fields.at("version"), "development");
    EXPECT_EQ(fields.at("build"), "unknown");
    EXPECT_EQ(fields.at("bundle_id"), "unknown");
    EXPECT_EQ(fields.at("language"), "unknown");
    EXPECT_EQ(fields.at("utc_offset_seconds"), "-18000");
    EXPECT_EQ(fields.at("screen_count"), "0");
    EXPECT_EQ(fields.count("screen_0_points"), 0u);
    EXPECT_EQ(buildArchitecture(), QStringLiteral("x86_64"));
}

class DiagnosticSnapshotTest : public DiagnosticsAppTest {};

TEST_F(DiagnosticSnapshotTest, TakesEveryStoreTheSettingsAndThePanelsAtOneInstant) {
    launch();
    // Adds one task with one subtask, one motto and one sound in each of two lists; the counts
    // below follow from that.
    seedMarkers();
    app->showPanel(SettingsModule::todo, QStringLiteral("click"));
    settle();
    const DiagnosticSnapshot snapshot = app->diagnosticSnapshot();

    EXPECT_EQ(snapshot.capturedAt, iso8601WithFraction(time.now()));
    EXPECT_EQ(snapshot.environment.count("screen_count"), 1u);

    EXPECT_EQ(snapshot.settings.at("settings_source"), "loaded_settings");
    // One, although two sounds were seeded: the two lists are not added together.
    EXPECT_EQ(snapshot.settings.at("local_music_count"), "1");
    EXPECT_EQ(snapshot.settings.at("effective_english"), "false");
    EXPECT_EQ(snapshot.settings.at("notification_authorization"), "0");
    EXPECT_EQ(snapshot.settings.at("launch_at_login_enabled"), "false");
    EXPECT_EQ(snapshot.settings.at("bundled_application"), "false");
    // A field added to or removed from the settings part has to be reflected in this number.
    EXPECT_EQ(snapshot.settings.size(), 26u);

    EXPECT_EQ(snapshot.state.at("todo").at("active_count"), "1");
    EXPECT_EQ(snapshot.state.at("todo").at("subtask_count"), "1");
    EXPECT_EQ(snapshot.state.at("todo").at("timer"), "idle");
    EXPECT_EQ(snapshot.state.at("motto").at("displayed_count"), "1");
    // Whether a motto is current is left open; without one, the field holds the word none instead
    // of an id.
    const std::optional<QUuid> current = app->mottos().currentID();
    EXPECT_EQ(snapshot.state.at("motto").at("current"), current ? uuidString(*current) : QStringLiteral("none"));
    EXPECT_EQ(snapshot.state.at("pomodoro").at("today_completions"), "0");
    EXPECT_EQ(snapshot.state.at("pomodoro").at("today_seconds"), "0.0");
    EXPECT_EQ(snapshot.state.at("panel_todo").at("shown"), "true");
    EXPECT_EQ(snapshot.state.at("panel_todo").size(), 3u);
    for (const char* module : {"panel_todo", "panel_pomodoro", "panel_motto", "panel_quickLaunch", "panel_systemStatus"})
        EXPECT_EQ(snapshot.state.count(module), 1u) << module;
    EXPECT_EQ(snapshot.state.at("panel_motto").at("shown"), "false");

    for (const char* file : {"tasks.sqlite", "preferences.json", "mottos.json", "pomodoro.json"})
        EXPECT_EQ(snapshot.storage.at(file), (LogFields{{"loaded", "true"}, {"writable", "true"}, {"load_error", "none"},
                                                        {"last_write_error", "none"}, {"schema", "1"}}))
            << file;

    // Nothing the user typed.
    EXPECT_FALSE(QString::fromStdString(snapshot.toJson().dump()).contains(kMarker));
    // The record reads back from its JSON form; every key is required.
    EXPECT_EQ(DiagnosticSnapshot::fromJson(snapshot.toJson()), snapshot);
    Json missing = snapshot.toJson();
    missing.erase("storage");
    EXPECT_THROW(DiagnosticSnapshot::fromJson(missing), DecodingError);
}

TEST_F(DiagnosticSnapshotTest, AStoreThatFailedToLoadIsUnknownButItsFileStatusIsKept) {
    QDir().mkpath(dataFolder());
    // These bytes lack the header of an SQLite file, and the other file is not JSON, so neither
    // can be loaded. Both must be in place before launch.
    test::writeFile(dataFolder() + QStringLiteral("/tasks.sqlite"), QByteArray(4096, 'x'));
    test::writeFile(dataFolder() + QStringLiteral("/preferences.json"), "{not json");
    launch();
    const DiagnosticSnapshot snapshot = app->diagnosticSnapshot();
    // The part holds this one field and no counts, so an unreadable store cannot be mistaken for
    // an empty one.
    EXPECT_EQ(snapshot.state.at("todo"), (LogFields{{"status", "unknown"}}));
    EXPECT_EQ(snapshot.storage.at("tasks.sqlite").at("loaded"), "false");
    EXPECT_EQ(snapshot.storage.at("tasks.sqlite").at("writable"), "false");
    EXPECT_NE(snapshot.storage.at("tasks.sqlite").at("load_error"), "none");
    EXPECT_EQ(snapshot.settings.at("settings_source"), "in_memory_defaults");

    // Without a Pomodoro store or the system integration.
    const DiagnosticSnapshot partial =
        DiagnosticSnapshot::capture(&app->store(), nullptr, app->mottos(), app->preferences(), nullptr, {},
                                    DiagnosticEnvironment(), time.now());
    EXPECT_EQ(partial.state.at("pomodoro"), (LogFields{{"status", "unknown"}}));
    // Here unknown means there was no store to ask; false, as above for tasks.sqlite, means a
    // store was there and could not load its file.
    EXPECT_EQ(partial.storage.at("pomodoro.json"), (LogFields{{"loaded", "unknown"}}));
    EXPECT_EQ(partial.state.at("motto").at("current"), "none");
    EXPECT_EQ(partial.state.count("panel_todo"), 0u);
}

// The Pomodoro figures are those of the day the snapshot is taken at, like its other fields.
TEST_F(DiagnosticSnapshotTest, ThePomodoroFiguresAreThoseOfTheSnapshotsDay) {
    // Local noon: the focus and its rest lie within one day wherever the test runs.
    time.setNow(Date::fromDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
    launch();
    PomodoroStore& pomodoro = app->pomodoro();
    pomodoro.select(15, PomodoroKind::focus);
    ASSERT_TRUE(pomodoro.startFocus(time.now()));
    // Exactly the length of the chosen focus, 15 × 60 = 900 seconds; settling afterwards lets the
    // finished focus become a record.
    time.advance(15 * 60);
    settle();
    ASSERT_EQ(pomodoro.state().records.size(), 1);
    // Reads the same store at a given instant, so the two results below can differ only through
    // the time.
    const auto capture = [&](Date at) {
        return DiagnosticSnapshot::capture(&app->store(), &pomodoro, app->mottos(), app->preferences(), nullptr, {},
                                           DiagnosticEnvironment(), at)
            .state.at("pomodoro");
    };
    const LogFields today = capture(time.now());
    EXPECT_EQ(today.at("today_completions"), "1");
    EXPECT_EQ(today.at("today_seconds"), "900.0");
    // A day after local noon is still the next date, even where the clock is shifted by an hour in
    // between.
    const LogFields dayAfter = capture(time.now().addingSeconds(24 * 3600));
    EXPECT_EQ(dayAfter.at("today_completions"), "0");
    EXPECT_EQ(dayAfter.at("today_seconds"), "0.0");
}

}  // namespace
}  // namespace quillon::testing
