#pragma once
// Everything a diagnostics archive says about the running app besides its logs
// and crash reports: the environment (application, system, screens), the
// allowlisted settings, one field map per module and per module panel, and one
// status map per data file. Taken in one pass on the main thread from the live
// stores when the user starts an export, then handed to the exporter's thread
// as a plain value. It never holds user content (titles, motto texts, file
// names or paths).
#include <QString>
#include <map>

#include "core/log/LogRecord.h"
#include "diagnostics/DiagnosticEnvironment.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

namespace quillon {

class AppStore;
class MottoStore;
class PomodoroStore;
class PreferencesStore;
class SystemIntegration;

struct DiagnosticSnapshot {
    QString capturedAt;  // the capture time in the log's date-and-time form
    LogFields environment;
    LogFields settings;
    std::map<QString, LogFields> state;
    std::map<QString, LogFields> storage;  // keyed by data-file name

    // The stores as they are at `now`. The to-do and Pomodoro stores and the system
    // integration may be absent; `panels` holds {"shown", "width", "height"} per
    // module panel, keyed by the module's case name. Main thread; never fails.
    static DiagnosticSnapshot capture(const AppStore* todo, const PomodoroStore* pomodoro, const MottoStore& motto,
                                      const PreferencesStore& preferences, const SystemIntegration* system,
                                      const std::map<QString, LogFields>& panels,
                                      const DiagnosticEnvironment& environment, Date now);

    // One object with the keys "capturedAt", "environment", "settings", "state", "storage".
    Json toJson() const;
    // All five keys required; throws DecodingError otherwise.
    static DiagnosticSnapshot fromJson(const Json& object);

    friend bool operator==(const DiagnosticSnapshot&, const DiagnosticSnapshot&) = default;
};

}  // namespace quillon
