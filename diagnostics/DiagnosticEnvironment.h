#pragma once
// The facts about the application, the system and the displays that a
// diagnostic snapshot records, read from the running process by `current()`
// and given by hand in tests. `fields(now)` turns them into the snapshot's
// environment map.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <vector>

#include "core/log/LogRecord.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct DiagnosticScreen {
    QSizeF points;  // the screen's frame in device-independent pixels
    double scale = 1.0;
};

struct DiagnosticEnvironment {
    Json bundleInfo = Json::object();  // the bundle's Info dictionary (empty outside a bundle)
    QString bundleIdentifier;          // empty: "unknown"
    QString operatingSystem;
    QStringList preferredLanguages;
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    bool reduceMotion = false;
    std::vector<DiagnosticScreen> screens;  // the primary screen (the bar's) first
    bool bundled = false;                   // runs from an installed bundle

    // This process: its bundle, the system, the user's languages and time zone, the
    // desktop's reduced-motion setting and the screens. GUI thread.
    static DiagnosticEnvironment current();

    // "version", "build", "bundle_id", "macos" (the system's version text, under the
    // key the archive's readers know), "language", "timezone", "utc_offset_seconds",
    // "reduce_motion", "screen_count", "architecture", then "screen_<i>_points" and
    // "screen_<i>_scale" per screen.
    LogFields fields(Date now) const;
};

// The processor architecture the program was built for ("x86_64", "aarch64", ...).
QString buildArchitecture();

}  // namespace quillon
