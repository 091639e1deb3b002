#pragma once
// Release or development channel and the folders derived from it. Computed once
// per process from the main bundle's settings; a development build never touches
// the release build's data, caches or logs.
//
// The app's files follow the XDG base directories: the data folder lives under
// $XDG_DATA_HOME, logs under $XDG_STATE_HOME and caches under $XDG_CACHE_HOME.
// `library` keeps the data base folder for callers that only need "where the
// user's files are".
#include <QString>
#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct LibraryFolders {
    QString data;   // e.g. ~/.local/share
    QString state;  // e.g. ~/.local/state
    QString cache;  // e.g. ~/.cache

    static LibraryFolders fromXdg();
    // One root for all three kinds (tests): <root>/data, <root>/state, <root>/cache.
    static LibraryFolders underRoot(const QString& root);
    friend bool operator==(const LibraryFolders&, const LibraryFolders&) = default;
};

class AppEnvironment {
public:
    enum class Channel { development, release };

    AppEnvironment(const Json& info, LibraryFolders library);

    // The environment of this process, computed on first use from the main bundle.
    static const AppEnvironment& current();
    // The bundle identifier that marks release builds (a build setting).
    static QString releaseBundleIdentifier();
    // The Info dictionary the channel is judged from: the bundle's own; the one this build
    // wrote into its Info.json when that file is damaged (so a cut-short or garbled file
    // never moves the app to another channel's data and logs); empty without a bundle.
    static const Json& channelInfo(const std::optional<Bundle>& bundle);

    Channel channel() const { return channel_; }
    const LibraryFolders& library() const { return library_; }

    QString dataFolder() const;       // <data>/QuillonTodo[-Development]
    QString logFolder() const;        // <state>/Quillon[-Development]
    QString cacheFolder() const;      // <cache>/QuillonTodo[-Development]
    QString websiteIconFolder() const;  // <cache folder>/WebsiteIcons
    QString databasePath() const;     // <data folder>/tasks.sqlite

    friend bool operator==(const AppEnvironment&, const AppEnvironment&) = default;

private:
    Channel channel_;
    LibraryFolders library_;
};

QString channelName(AppEnvironment::Channel channel);

}  // namespace quillon
