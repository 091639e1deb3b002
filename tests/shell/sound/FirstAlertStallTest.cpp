// The first reminder alert of a run, with the real sound player: the audio system was
// readied off the main thread before the reminder fell due, so the alert costs the main
// thread only its own work. A process of its own: the audio system starts once per
// process, and only the first alert of a process shows the stall.
#include <time.h>

#include <QTest>

#include "platform/audio/AudioWarmUp.h"
#include "platform/audio/FileSound.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "tests/shell/AppTestSupport.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

const QString kBell = QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Sounds/bell.mp3");

// What the calling thread itself has run, in milliseconds: unlike the wall clock, not
// stretched by other processes taking the machine's cores.
double threadCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

TEST_F(AppTest, TheFirstAlertOfARunDoesNotStallTheMainThread) {
    ASSERT_FALSE(AudioWarmUp::isStarted()) << "the audio system must start in this test, not before";
    adjustServices = [](AppServices& services) {
        services.makeLocalSound = &FileSound::open;
        services.makeBuiltInSound = [](ReminderMusic) { return FileSound::open(kBell); };
        services.prepareAlertSound = [] { AudioWarmUp::start(kBell); };
    };
    launch();
    ASSERT_TRUE(app->store().add(QStringLiteral("Call the bank")));
    const QUuid id = app->store().snapshot().active.first().id;
    ASSERT_TRUE(app->store().setReminder(id, time.now().addingSeconds(180), time.now()));
    const Date due = app->store().snapshot().active.first().reminder->date;  // floored to the minute
    settle();

    // Half a minute before the reminder: the app has readied the audio system by now.
    time.advance(due.secondsSince(time.now()) - 30);
    app->store().tick(time.now());
    settle();
    ASSERT_TRUE(AudioWarmUp::isStarted()) << "the app did not ready the audio system ahead of the reminder";
    // Up to a minute is what the app leaves itself; a slow first run may take seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return AudioWarmUp::isReady(); }, 60000))
        << "the audio system was not ready a minute after the app began readying it";

    ASSERT_TRUE(app->store().pendingReminders().isEmpty());
    time.advance(31);
    const double before = threadCpuMilliseconds();
    app->store().tick(time.now());
    settle();
    const double spent = threadCpuMilliseconds() - before;
    ASSERT_EQ(app->store().pendingReminders().size(), 1);
    // The alert asked for its sound (which rings, or fails at once without an audio output).
    ASSERT_TRUE(!entries(QStringLiteral("playback.started")).empty() ||
                !entries(QStringLiteral("playback.failed")).empty());
    // Starting GStreamer on the main thread costs it about 200 ms of its own time with a
    // warm plugin registry (seconds on a first run); with it ready, the player's setup and
    // the alert's redraw take a few milliseconds.
    EXPECT_LT(spent, 100) << "the main thread ran " << spent << " ms for the first alert";
}

}  // namespace
