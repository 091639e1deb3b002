#include "preferences/PreferencesFile.h"

#include <cerrno>

#include "core/environment/AppEnvironment.h"
#include "core/errors/PlatformFailure.h"
#include "platform/foundation/Files.h"

namespace quillon::preferencesFile {

QString defaultPath() { return AppEnvironment::current().dataFolder() + QLatin1Char('/') + kFileName; }

QByteArray encode(const Preferences& preferences) { return json::dump(preferences.toJson()); }

Preferences decode(const QByteArray& bytes) {
    auto parsed = json::parse(bytes);
    if (!parsed) json::corrupt("The given data was not valid JSON.");
    return Preferences::fromJson(*parsed);
}

std::optional<Preferences> read(const QString& path) {
    Error error;
    auto bytes = files::readAll(path, &error);
    if (!bytes) {
        if (error.domain == kPosixDomain && error.code == ENOENT) return std::nullopt;
        throw PlatformFailure(error);
    }
    Preferences preferences = decode(*bytes);
    preferences.validate();
    return preferences;
}

void write(const QString& path, const Preferences& preferences) {
    preferences.validate();
    if (auto error = files::writeAtomically(path, encode(preferences), files::PermissionFailure::ignore)) {
        throw PlatformFailure(*error);
    }
}

}  // namespace quillon::preferencesFile
