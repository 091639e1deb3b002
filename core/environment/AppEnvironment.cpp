/*
 * Decides whether the process is a release or a development build and derives its folders from
 * that one answer. For the running process, current() passes the main bundle through channelInfo
 * to the constructor, which keeps the channel and the base folders. The path methods then join the
 * two, and the database and icon paths build on the data and cache folders.
 */
#include "core/environment/AppEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/XdgFolders.h"

namespace quillon {

// The braces fill the fields by position. All three are strings, so a swapped order would still
// compile and send files to the wrong place.
LibraryFolders LibraryFolders::fromXdg() { return {xdg::dataHome(), xdg::stateHome(), xdg::cacheHome()}; }

LibraryFolders LibraryFolders::underRoot(const QString& root) {
    return {root + QStringLiteral("/data"), root + QStringLiteral("/state"), root + QStringLiteral("/cache")};
}

namespace {

// Release needs the release identifier and either no channel key or exactly "release". Another
// identifier, a channel of "beta" or a non-string value gives development.
AppEnvironment::Channel decideChannel(const Json& info) {
    if (!info.is_object()) return AppEnvironment::Channel::development;
    auto identifier = info.find("CFBundleIdentifier");
    // The type is checked first because get<std::string>() throws on any other JSON type.
    if (identifier == info.end() || !identifier->is_string() ||
        json::text(identifier->get<std::string>()) != AppEnvironment::releaseBundleIdentifier()) {
        return AppEnvironment::Channel::development;
    }
    auto channel = info.find("QuillonBuildChannel");
    if (channel == info.end()) return AppEnvironment::Channel::release;
    if (channel->is_string() && channel->get<std::string>() == "release") return AppEnvironment::Channel::release;
    return AppEnvironment::Channel::development;
}

// The identity this build writes into its Info.json (build settings).
const Json& builtInInfo() {
    static const Json info = [] {
        Json made = Json::object();
        made["CFBundleIdentifier"] = QUILLON_BUNDLE_ID;
        // An empty setting leaves the key out. Written as "", it would make decideChannel answer
        // development even for the release identifier.
        if (const std::string channel = QUILLON_BUILD_CHANNEL; !channel.empty()) made["QuillonBuildChannel"] = channel;
        return made;
    }();
    return info;
}

}  // namespace

const Json& AppEnvironment::channelInfo(const std::optional<Bundle>& bundle) {
    static const Json none = Json::object();
    if (!bundle) return none;
    return bundle->infoIsDamaged() ? builtInInfo() : bundle->info();
}

// The info is only read here and not kept, so it need not outlive the call.
AppEnvironment::AppEnvironment(const Json& info, LibraryFolders library)
    : channel_(decideChannel(info)), library_(std::move(library)) {}

const AppEnvironment& AppEnvironment::current() {
    // Function-local statics are initialised once, with concurrent callers waiting.
    static const AppEnvironment environment(channelInfo(Bundle::main()), LibraryFolders::fromXdg());
    return environment;
}

QString AppEnvironment::releaseBundleIdentifier() { return QStringLiteral(QUILLON_RELEASE_BUNDLE_ID); }

QString AppEnvironment::dataFolder() const {
    return library_.data + (channel_ == Channel::release ? QStringLiteral("/QuillonTodo") : QStringLiteral("/QuillonTodo-Development"));
}

QString AppEnvironment::logFolder() const {
    return library_.state + (channel_ == Channel::release ? QStringLiteral("/Quillon") : QStringLiteral("/Quillon-Development"));
}

QString AppEnvironment::cacheFolder() const {
    return library_.cache + (channel_ == Channel::release ? QStringLiteral("/QuillonTodo") : QStringLiteral("/QuillonTodo-Development"));
}

QString AppEnvironment::websiteIconFolder() const { return cacheFolder() + QStringLiteral("/WebsiteIcons"); }

QString AppEnvironment::databasePath() const { return dataFolder() + QStringLiteral("/tasks.sqlite"); }

QString channelName(AppEnvironment::Channel channel) {
    return channel == AppEnvironment::Channel::release ? QStringLiteral("release") : QStringLiteral("development");
}

}  // namespace quillon
