#pragma once
// What the app says at start when its bundle's Info.json is damaged or cannot be read
// (a FIFO, a device, over 16 MiB): the channel then
// comes from the build's own settings (AppEnvironment::channelInfo), and the user and
// the event log are told why the bundle's other settings (version, update feed) are
// missing.
#include <cstdio>
#include <optional>

#include "platform/foundation/Bundle.h"

namespace quillon {

class DiagnosticLog;

// When `bundle` has a damaged Info.json: writes one line to `out` and records
// "app"/"bundle_info.damaged" (level warning, fields "path", "channel" and "reason").
// Otherwise does nothing.
void reportDamagedBundleInfo(const std::optional<Bundle>& bundle, DiagnosticLog& log, std::FILE* out);

}  // namespace quillon
