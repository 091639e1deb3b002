/*
 * Checks how successive readings of three clocks are told apart as normal ticking, a changed wall
 * clock or a sleep. The shift is the advance of wall minus that of boot, and the time slept is the
 * advance of boot minus that of monotonic. observe compares a reading with the one kept from
 * before and then keeps the new one, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "platform/session/time/ClockDriftCheck.h"

using namespace quillon;

TEST(ClockDriftCheck, TellsClockChangesFromSleepFromOrdinaryTicks) {
    const ClockReading start{1'800'000'000.0, 5000.0, 4000.0};
    struct Case {
        const char* what;
        ClockReading later;
        bool clockChanged;
        bool slept;
        double shift;
        double sleptSeconds;
    };
    const Case cases[] = {
        {"five seconds of ordinary ticking", {start.wall + 5, start.boot + 5, start.monotonic + 5}, false, false, 0, 0},
        {"a late timer is still ordinary", {start.wall + 40, start.boot + 40, start.monotonic + 40}, false, false, 0, 0},
        {"time-service slewing stays inside the tolerance", {start.wall + 6.5, start.boot + 5, start.monotonic + 5},
         false, false, 1.5, 0},
        {"exactly the tolerance is not a change", {start.wall + 7, start.boot + 5, start.monotonic + 5}, false, false,
         2, 0},
        {"clock set forward an hour", {start.wall + 3605, start.boot + 5, start.monotonic + 5}, true, false, 3600, 0},
        {"clock set back ten minutes", {start.wall - 595, start.boot + 5, start.monotonic + 5}, true, false, -600, 0},
        {"an unreported ten-minute sleep", {start.wall + 605, start.boot + 605, start.monotonic + 5}, false, true, 0,
         600},
        {"a sleep and a corrected clock on waking", {start.wall + 1205, start.boot + 605, start.monotonic + 5}, true,
         true, 600, 600},
        {"a one-second suspend is below notice", {start.wall + 6, start.boot + 6, start.monotonic + 5}, false, false,
         0, 1},
    };
    // For the sleep with a corrected clock, wall gains 1205, boot 605 and monotonic 5: the shift
    // is 1205 - 605 = 600 and the sleep 605 - 5 = 600. The amounts are reported even when too
    // small to set a flag, as with the 1.5 second slew and the one-second suspend.
    for (const Case& c : cases) {
        ClockDriftCheck check(start);
        const DriftFindings findings = check.observe(c.later);
        EXPECT_EQ(findings.clockChanged, c.clockChanged) << c.what;
        EXPECT_EQ(findings.slept, c.slept) << c.what;
        EXPECT_NEAR(findings.clockShift, c.shift, 1e-6) << c.what;
        EXPECT_NEAR(findings.sleptSeconds, c.sleptSeconds, 1e-6) << c.what;
    }
}

TEST(ClockDriftCheck, EachReadingBecomesTheNextBaseline) {
    ClockDriftCheck check({1000, 100, 100});
    EXPECT_TRUE(check.observe({5000, 105, 105}).clockChanged);
    // The jump is reported once; from the new setting the clock ticks normally again.
    EXPECT_FALSE(check.observe({5005, 110, 110}).clockChanged);
    // Measured from the previous reading, wall and boot gain 605 and monotonic 5, which is 600
    // seconds asleep and no shift.
    EXPECT_TRUE(check.observe({5610, 715, 115}).slept);
    EXPECT_FALSE(check.observe({5615, 720, 120}).slept);
}
