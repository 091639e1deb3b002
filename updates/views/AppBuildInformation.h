#pragma once
// Version and build of the running bundle, read once per process from Info.json:
// "CFBundleShortVersionString" (a string, else "0.0.1") and "CFBundleVersion"
// (a string, else none). A value of another type counts as missing.
#include <QString>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon {

struct AppBuildInformation {
    QString version;
    std::optional<QString> build;

    static AppBuildInformation from(const Json& info);
    static const AppBuildInformation& current();
};

}  // namespace quillon
