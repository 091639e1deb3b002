#pragma once
// How this app's crash reports are named and recognised, shared by the handlers
// that write them and the export that collects them: the process names, the
// bundle identifier a report's header carries, the private folder under the
// state folder, and the pre-rendered header line.
#include <QByteArray>
#include <QString>
#include <set>

#include "core/environment/AppEnvironment.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct DiagnosticIdentity {
    // File names start with one of them and "-"; a header's "app_name" is one of them.
    static std::set<QString> processNames();
    // The name reports of this app are written under.
    static QString reportProcessName() { return QStringLiteral("QuillonTodo"); }

    // A text value of the bundle's Info.json; `fallback` when missing, empty or not text.
    static QString infoText(const Json& info, const char* key, const QString& fallback);
    // "CFBundleShortVersionString" ("development" without one) and "CFBundleVersion" ("unknown").
    static QString appVersion(const Json& info) { return infoText(info, "CFBundleShortVersionString", QStringLiteral("development")); }
    static QString buildVersion(const Json& info) { return infoText(info, "CFBundleVersion", QStringLiteral("unknown")); }

    // The bundle's identifier; without one, the release identifier (with ".development"
    // on the development channel).
    static QString bundleIdentifier(const Json& info, AppEnvironment::Channel channel);

    // <state>/QuillonTodo[-Development]/CrashReports: private, beside nothing else.
    static QString crashReportFolder(const AppEnvironment& environment);

    // One JSON object without a line feed: "app_name", "bundleID", "app_version",
    // "build_version", "os_version". Nothing about the user or the machine's paths.
    static QByteArray crashReportHeader(const Json& info, AppEnvironment::Channel channel, const QString& osVersion);

    // The operating system's name and version and the kernel's release.
    static QString operatingSystemVersion();
};

}  // namespace quillon
