#pragma once
// Whether the system's time-zone data knows a zone, as a test assertion. Tests that
// pin days and times to a named zone start with it, so that a machine without the
// data (a minimal install without the tzdata package) fails them with that reason
// rather than with wrong times or an abort further on.
#include <QByteArray>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace quillon::test {

inline ::testing::AssertionResult knowsTimeZone(const QByteArray& name) {
    if (QTimeZone(name).isValid()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no time-zone data for " << name.constData()
                                         << " (the tzdata package, in scripts/packages.txt)";
}

// Whether the zone the system is set to is known, so that its local times are real ones.
inline ::testing::AssertionResult knowsSystemTimeZone() {
    if (QTimeZone::systemTimeZone().isValid()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no time-zone data for the system's zone \""
                                         << QTimeZone::systemTimeZoneId().constData()
                                         << "\" (the tzdata package, in scripts/packages.txt)";
}

}  // namespace quillon::test
