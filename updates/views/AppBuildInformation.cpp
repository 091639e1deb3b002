/*
 * Takes the version and build out of the info dictionary, judging each key separately, so an
 * unusable build leaves a good version in place and the other way round.
 */
#include "updates/views/AppBuildInformation.h"

#include "platform/foundation/Bundle.h"

namespace quillon {

AppBuildInformation AppBuildInformation::from(const Json& info) {
    AppBuildInformation result{QStringLiteral("0.0.1"), std::nullopt};
    if (!info.is_object()) return result;
    if (auto it = info.find("CFBundleShortVersionString"); it != info.end() && it->is_string()) {
        result.version = json::text(it->get<std::string>());
    }
    if (auto it = info.find("CFBundleVersion"); it != info.end() && it->is_string()) {
        result.build = json::text(it->get<std::string>());
    }
    return result;
}

// Filled on the first call and kept, so later changes of the dictionary go unseen.
const AppBuildInformation& AppBuildInformation::current() {
    static const AppBuildInformation information = from(mainInfoDictionary());
    return information;
}

}  // namespace quillon
