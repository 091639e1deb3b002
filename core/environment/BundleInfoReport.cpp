/*
 * Tells the user and the event log about a damaged bundle info file, with the same path, reason
 * and channel in both.
 */
#include "core/environment/BundleInfoReport.h"

#include "core/environment/AppEnvironment.h"
#include "core/log/DiagnosticLog.h"

namespace quillon {

void reportDamagedBundleInfo(const std::optional<Bundle>& bundle, DiagnosticLog& log, std::FILE* out) {
    if (!bundle || !bundle->infoIsDamaged()) return;
    // Channel choice depends on the info alone, so empty folders suffice here. Going through
    // AppEnvironment keeps the reported channel equal to the decided one.
    const QString channel = channelName(AppEnvironment(AppEnvironment::channelInfo(bundle), {}).channel());
    std::fprintf(out, "quillon-todo: %s is damaged (%s); running as the %s build it was made as\n",
                 bundle->infoPath().toLocal8Bit().constData(), bundle->infoDamage().toLocal8Bit().constData(),
                 channel.toLocal8Bit().constData());
    std::fflush(out);
    log.record(QStringLiteral("app"), QStringLiteral("bundle_info.damaged"), logLevel::warning,
               {{QStringLiteral("path"), bundle->infoPath()},
                {QStringLiteral("channel"), channel},
                {QStringLiteral("reason"), bundle->infoDamage()}});
}

}  // namespace quillon
