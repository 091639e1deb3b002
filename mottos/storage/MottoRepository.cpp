#include "mottos/storage/MottoRepository.h"

#include <cerrno>

#include "core/environment/AppEnvironment.h"
#include "core/errors/PlatformFailure.h"
#include "core/errors/StorageFailure.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/JsonDocumentBuilder.h"

namespace quillon {

QString MottoRepository::defaultPath() { return AppEnvironment::current().dataFolder() + QLatin1Char('/') + kFileName; }

QByteArray MottoRepository::encode(const MottoSnapshot& snapshot) {
    Json envelope = Json::object();
    envelope["version"] = kVersion;
    envelope["state"] = snapshot.toJson();
    return json::dump(envelope);
}

MottoSnapshot MottoRepository::decode(const QByteArray& bytes) {
    // Other members are never read, so they are never built either; the mottos are
    // decoded one by one as they are read, so the file never costs a document of them;
    // past the budget the rest reads as damaged, whatever it holds.
    QList<MottoItem> items;
    json::BuildPlan plan;
    plan.keptMembers = {"state", "version"};
    plan.objectAtTop = true;
    plan.refuseRepeatedNames = true;
    plan.budget = {kMostValuesRead, kMostTextBytesRead};
    plan.streamedLists.push_back(json::StreamedList{{"state", "items"},
                                                    [&items](Json&& element) {
                                                        items.append(MottoItem::fromJson(element));
                                                        return true;
                                                    },
                                                    {kMostValuesReadPerMotto, json::ReadBudget{}.textBytes}});
    MottoSnapshot state;
    qint64 version = 0;
    try {
        const auto parsed = json::parsePlanned(bytes, plan);
        if (!parsed) throw StorageFailure::corruptData();
        // The state decodes before the version is judged: a broken state is corrupt whatever its version.
        state = MottoSnapshot::fromJson(json::require(*parsed, "state"));
        state.items = std::move(items);
        version = json::int64At(*parsed, "version");
    } catch (const DecodingError&) {
        throw StorageFailure::corruptData();
    }
    if (version != kVersion) throw StorageFailure::unsupportedVersion(version);
    return state;
}

std::optional<MottoSnapshot> MottoRepository::load() const {
    Error error;
    const auto bytes = files::readAll(path_, &error);
    if (!bytes) {
        if (error.domain == kPosixDomain && error.code == ENOENT) return std::nullopt;
        throw PlatformFailure(error);
    }
    MottoSnapshot state = decode(*bytes);
    state.validate();
    return state;
}

void MottoRepository::save(const MottoSnapshot& snapshot) const {
    snapshot.validate();
    if (auto error = files::writeAtomically(path_, encode(snapshot), files::PermissionFailure::ignore)) {
        throw PlatformFailure(*error);
    }
}

}  // namespace quillon
