/*
 * Derives the names and texts that identify this app's crash reports from the bundle's info
 * dictionary and the release channel. The text lookups go through infoText, so a missing or
 * malformed entry ends in a fixed fallback instead of an error.
 */
#include "diagnostics/DiagnosticIdentity.h"

#include <QSysInfo>

namespace quillon {
QString DiagnosticIdentity::infoText(const Json& info, const char* key, const QString& fallback) {
    // A number doesn't count as text: {"CFBundleVersion": 42} yields the fallback,
    // {"CFBundleVersion": "42"} yields "42".
    if (!info.is_object()) return fallback;
    const auto found = info.find(key);
    if (found == info.end() || !found->is_string()) return fallback;
    const QString value = json::text(found->get<std::string>());
    return value.isEmpty() ? fallback : value;
}

// Must go on containing reportProcessName(), the "app_name" that crashReportHeader writes.
std::set<QString> DiagnosticIdentity::processNames() { return {QStringLiteral("Quillon"), QStringLiteral("QuillonTodo")}; }

QString DiagnosticIdentity::bundleIdentifier(const Json& info, AppEnvironment::Channel channel) {
    // The suffix belongs to the fallback alone; an identifier found in the bundle is returned
    // unchanged on either channel.
    const QString fallback = AppEnvironment::releaseBundleIdentifier() +
                             (channel == AppEnvironment::Channel::development ? QStringLiteral(".development") : QString());
    return infoText(info, "CFBundleIdentifier", fallback);
}

QString DiagnosticIdentity::crashReportFolder(const AppEnvironment& environment) {
    // Each side has its own folder, so a development build's reports don't mix with those of a
    // release.
    const bool release = environment.channel() == AppEnvironment::Channel::release;
    return environment.library().state +
           (release ? QStringLiteral("/QuillonTodo") : QStringLiteral("/QuillonTodo-Development")) +
           QStringLiteral("/CrashReports");
}

QByteArray DiagnosticIdentity::crashReportHeader(const Json& info, AppEnvironment::Channel channel,
                                                 const QString& osVersion) {
    nlohmann::json header = nlohmann::json::object();
    header["app_name"] = reportProcessName().toStdString();
    header["bundleID"] = bundleIdentifier(info, channel).toStdString();
    header["app_version"] = appVersion(info).toStdString();
    header["build_version"] = buildVersion(info).toStdString();
    header["os_version"] = osVersion.toStdString();
    // dump() without indentation never writes a line feed (one inside a value is escaped).
    return QByteArray::fromStdString(header.dump());
}

QString DiagnosticIdentity::operatingSystemVersion() {
    return QSysInfo::prettyProductName() + QStringLiteral(" (kernel ") + QSysInfo::kernelVersion() + QLatin1Char(')');
}

}  // namespace quillon
