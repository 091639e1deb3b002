/*
 * Translates the shortcut document to and from JSON bytes and reads it from disk. Reading goes
 * from `read` to `decode`, which collects the items while the parser runs, then checks the
 * remaining members and validates the assembled snapshot before returning it. Any failure on that
 * path throws, so a caller never receives a partly decoded document.
 */
#include "quick-launch/model/ShortcutsFile.h"

#include <QUrl>
#include <cerrno>

#include "core/environment/AppEnvironment.h"
#include "core/errors/PlatformFailure.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDocumentBuilder.h"
#include "platform/foundation/Uuid.h"

namespace quillon::shortcutsFile {

namespace {

Json encodeItem(const QuickLaunchItem& item) {
    Json object = Json::object();
    object["id"] = json::fromUuid(item.id);
    object["name"] = json::fromString(item.name);
    object["kind"] = rawValue(item.kind);
    object["url"] = json::fromString(item.url);
    // Optional members are left out when absent, not written as null, and `decodeItem` leaves the
    // matching fields unset when it finds none.
    if (item.bookmark) object["bookmark"] = item.bookmark->toBase64().toStdString();
    if (item.customName) object["customName"] = json::fromString(*item.customName);
    return object;
}

QuickLaunchItem decodeItem(const Json& object) {
    QuickLaunchItem item;
    item.id = json::uuidAt(object, "id");
    item.name = json::stringAt(object, "name");
    const auto kind = quickLaunchKindFromRaw(json::int64At(object, "kind"));
    // The dereference below relies on `corrupt` not returning.
    if (!kind) json::corrupt("Cannot initialize QuickLaunchKind from invalid raw value");
    item.kind = *kind;
    item.url = json::stringAt(object, "url");
    if (item.url.isEmpty() || !QUrl(item.url).isValid()) json::corrupt("Invalid URL string.");
    if (const Json* bookmark = json::optional(object, "bookmark")) {
        const QByteArray text = json::toString(*bookmark, "bookmark").toLatin1();
        // By default Qt skips characters outside the Base64 alphabet; the abort option reports
        // them instead, so a damaged bookmark is refused and not silently decoded to other bytes.
        auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) json::corrupt("Encountered Data is not valid Base64.");
        item.bookmark = decoded.decoded;
    }
    if (const Json* customName = json::optional(object, "customName")) item.customName = json::toString(*customName, "customName");
    return item;
}

// Throws when the member is missing or not an array, and the first bad element ends the whole
// decoding; no item is skipped.
std::vector<QuickLaunchItem> decodeList(const Json& document, const char* key) {
    const Json& list = json::require(document, key);
    if (!list.is_array()) throw DecodingError(DecodingError::Kind::typeMismatch, std::string("Expected an array for ") + key);
    std::vector<QuickLaunchItem> items;
    items.reserve(list.size());
    for (const Json& element : list) items.push_back(decodeItem(element));
    return items;
}

}  // namespace

QString defaultPath() { return AppEnvironment::current().dataFolder() + QLatin1Char('/') + kFileName; }

QByteArray encode(const QuickLaunchSnapshot& snapshot) {
    Json document = Json::object();
    document["version"] = snapshot.version;
    if (snapshot.hasPinnedOnce) document["hasPinnedOnce"] = *snapshot.hasPinnedOnce;
    // The pairs hold pointers, so the lists are not copied just to be walked.
    for (const auto& [key, list] : {std::pair{"upper", &snapshot.upper}, std::pair{"lower", &snapshot.lower}}) {
        Json items = Json::array();
        for (const auto& item : *list) items.push_back(encodeItem(item));
        document[key] = std::move(items);
    }
    return json::dump(document);
}

QuickLaunchSnapshot decode(const QByteArray& bytes) {
    // The two lists are decoded item by item as they are read, so the file never costs a
    // document of them; the rest is a handful of values, and past the budget the file
    // reads as damaged whatever it holds in members nobody reads.
    std::vector<QuickLaunchItem> streamed[2];
    json::BuildPlan plan;
    // The lists are named here although their items are streamed, because the checks after parsing
    // still need to find both members.
    plan.keptMembers = {"version", "hasPinnedOnce", "upper", "lower"};
    plan.objectAtTop = true;
    plan.refuseRepeatedNames = true;
    plan.budget = {kMostValuesRead, kMostTextBytesRead};
    for (int list = 0; list < 2; ++list) {
        plan.streamedLists.push_back(json::StreamedList{{list == 0 ? "upper" : "lower"},
                                                        [&items = streamed[list]](Json&& element) {
                                                            items.push_back(decodeItem(element));
                                                            return true;
                                                        },
                                                        {kMostValuesReadPerItem, json::ReadBudget{}.textBytes}});
    }
    const auto parsed = json::parsePlanned(bytes, plan);
    if (!parsed) json::corrupt("The given data was not valid JSON.");
    QuickLaunchSnapshot snapshot;
    snapshot.version = json::intAt(*parsed, "version");
    if (const Json* pinned = json::optional(*parsed, "hasPinnedOnce")) snapshot.hasPinnedOnce = json::toBool(*pinned, "hasPinnedOnce");
    // Each list must be there and be an array (now emptied of the items handed on).
    decodeList(*parsed, "upper");
    // The returned lists are dropped on purpose; these calls matter only for what they throw. The
    // real items are in `streamed`.
    decodeList(*parsed, "lower");
    snapshot.upper = std::move(streamed[0]);
    snapshot.lower = std::move(streamed[1]);
    // Runs once both lists are in place, since ids must be unique across the two and the version
    // is checked here too.
    snapshot.validate();
    return snapshot;
}

std::optional<QuickLaunchSnapshot> read(const QString& path) {
    Error error;
    const auto bytes = files::readAll(path, &error);
    if (!bytes) {
        // Only a file that does not exist yields an empty result. Other read errors, such as
        // denied permission, throw, so a caller can tell "nothing saved yet" from "could not be
        // read" and need not start afresh over existing data.
        if (error.domain == kPosixDomain && error.code == ENOENT) return std::nullopt;
        throw PlatformFailure(error);
    }
    return decode(*bytes);
}

}  // namespace quillon::shortcutsFile
