// pomodoro.json built by hand to cost far more than any state the app writes: the store
// reads each as damaged at once, stays read-only and leaves the file as it was. Built
// whole, each took seconds and hundreds of megabytes at every start, and a file whose
// state was in members nobody reads was then rewritten, losing them.
#include "pomodoro/model/PomodoroCoding.h"
#include "tests/platform/HostileJson.h"
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class PomodoroFileBudgetTest : public PomodoroStoreFixture {};

TEST_F(PomodoroFileBudgetTest, AFileOfMegabytesOfTinyValuesReadsAsDamagedAtOnce) {
    using hostileJson::replacing;
    using hostileJson::tinyValues;
    PomodoroState state;
    state.records = {focusRecord(true, utc(9, 0), {{utc(8, 30), utc(9, 0)}})};
    const QByteArray text = pomodoroCoding::encode(state);
    const Json document = *json::parse(text);
    const std::vector<hostileJson::HostileFile> files = {
        {"an ignored member of 16 MB of {}", hostileJson::withFirstMember(text, "ignored", tinyValues())},
        // Nothing else in it: the default state, once rewritten at every start.
        {"only an ignored member", hostileJson::withFirstMember("{}", "ignored", tinyValues())},
        {"a main member written twice", hostileJson::withFirstMember(text, "records", tinyValues())},
        {"an array at the top", tinyValues()},
        {"the history far too long", replacing(document, "records", tinyValues())},
        {"the focus stretches far too long", replacing(document, "focusPeriods", tinyValues())},
        {"a record too big", replacing(document, "records", R"([{"periods":)" + tinyValues() + "}]")},
        {"a member nested too big", replacing(document, "focus", R"({"minutes":15,"customSelected":false,"x":)" +
                                                                     tinyValues() + "}")},
    };
    QDir().mkpath(folder);
    hostileJson::expectEachRefusedCheaply(files, path, [this](const QString&) {
        const auto store = makeStore();
        // A tick after loading must not write either.
        time.advance(2);
        return !store->isWritable() && store->error().has_value();
    });
}

// The history and the focus stretches are decoded element by element as they are read;
// a member a later version may add still reads.
TEST_F(PomodoroFileBudgetTest, ListsReadBackBesideMembersItDoesNotKnow) {
    PomodoroState state;
    state.kind = PomodoroKind::focus;
    state.session = countdownSession(1500, ClockPhase::paused, utc(9, 50), 300);
    state.focusStartedAt = utc(9, 40);
    state.focusPeriods = {{utc(9, 40), utc(9, 42)}, {utc(9, 44), utc(9, 47)}};
    state.records = {focusRecord(true, utc(9, 0), {{utc(8, 30), utc(9, 0)}}),
                     focusRecord(false, utc(8, 0), {{utc(7, 50), utc(7, 55)}, {utc(7, 56), utc(8, 0)}})};
    Json document = *json::parse(pomodoroCoding::encode(state));
    document["later"] = Json::parse(R"({"list":[1,{"x":[]}]})");
    document["records"][1]["later"] = true;
    writeText(json::dump(document));
    const auto store = makeStore(false);
    EXPECT_TRUE(store->isWritable());
    EXPECT_EQ(store->state(), state);
}

}  // namespace
