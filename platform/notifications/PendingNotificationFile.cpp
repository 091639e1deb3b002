#include "platform/notifications/PendingNotificationFile.h"

#include <cerrno>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDocumentBuilder.h"
#include "platform/foundation/JsonNesting.h"

namespace quillon {

namespace {

// User info keeps each value's kind: a text, a number (read back as a double), a
// Boolean, a list or a map of these.
Json userInfoValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return json::utf8(value.toString());
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) object[json::utf8(it.key())] = userInfoValue(it.value());
        return object;
    }
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const QVariant& item : value.toList()) list.push_back(userInfoValue(item));
        return list;
    }
    default:
        return value.canConvert<QString>() ? Json(json::utf8(value.toString())) : Json();
    }
}

QVariant userInfoVariant(const Json& value) {
    if (value.is_string()) return json::text(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>();
    if (value.is_object()) {
        QVariantMap map;
        for (auto it = value.cbegin(); it != value.cend(); ++it) map.insert(json::text(it.key()), userInfoVariant(*it));
        return map;
    }
    if (value.is_array()) {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const Json& item : value) list.append(userInfoVariant(item));
        return list;
    }
    return QVariant::fromValue(nullptr);
}

// Fields that hold what the reader assumes when they are missing are left out, so a
// stored entry is written back about as short as it was read.
Json encodeOne(const PendingNotification& entry) {
    const NotificationRequest& request = entry.request;
    Json object = Json::object();
    object["identifier"] = json::utf8(request.identifier);
    object["fireAt"] = entry.fireAt.seconds;
    const auto text = [&object](const char* name, const QString& value) {
        if (!value.isEmpty()) object[name] = json::utf8(value);
    };
    text("title", request.content.title);
    text("body", request.content.body);
    if (request.content.hasSound) object["hasSound"] = true;
    text("category", request.content.categoryIdentifier);
    text("thread", request.content.threadIdentifier);
    if (!request.content.userInfo.isEmpty()) object["userInfo"] = userInfoValue(request.content.userInfo);
    if (request.trigger) object["trigger"] = request.trigger->seconds;
    return object;
}

// A text field, or the empty text when it is missing or not a text.
QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? json::text(found->get_ref<const std::string&>()) : QString();
}

std::optional<PendingNotification> decodeOne(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto identifier = object.find("identifier");
    const auto fireAt = object.find("fireAt");
    if (identifier == object.end() || !identifier->is_string()) return std::nullopt;
    if (fireAt == object.end() || !fireAt->is_number()) return std::nullopt;
    PendingNotification entry;
    entry.request.identifier = json::text(identifier->get_ref<const std::string&>());
    entry.request.content.title = textOf(object, "title");
    entry.request.content.body = textOf(object, "body");
    if (const auto sound = object.find("hasSound"); sound != object.end() && sound->is_boolean()) {
        entry.request.content.hasSound = sound->get<bool>();
    }
    entry.request.content.categoryIdentifier = textOf(object, "category");
    entry.request.content.threadIdentifier = textOf(object, "thread");
    // Numbers come back as doubles and texts as strings, as they were stored.
    if (const auto info = object.find("userInfo"); info != object.end() && info->is_object()) {
        entry.request.content.userInfo = userInfoVariant(*info).toMap();
    }
    if (const auto trigger = object.find("trigger"); trigger != object.end() && trigger->is_number()) {
        entry.request.trigger = TimeIntervalTrigger{trigger->get<double>(), false};
    }
    entry.fireAt = Date(fireAt->get<double>());
    return entry;
}

}  // namespace

QByteArray PendingNotificationFile::encode(const QList<PendingNotification>& pending) {
    Json list = Json::array();
    list.get_ref<Json::array_t&>().reserve(std::size_t(pending.size()));
    for (const PendingNotification& entry : pending) list.push_back(encodeOne(entry));
    Json root = Json::object();
    root["version"] = kVersion;
    root["pending"] = std::move(list);
    return json::dump(root);
}

std::optional<QList<PendingNotification>> PendingNotificationFile::decode(const QByteArray& bytes) {
    // Bounds nesting like every other stored JSON text, before the parser builds anything.
    if (!json::nestsWithin(bytes)) return std::nullopt;
    // Counted first, each entry dropped as soon as it is read: a file with more entries
    // than the app writes is refused before its entries cost any memory. Every entry is
    // held to what the app could write in one, and the rest of the file to a few values:
    // an entry or a member of far more is refused before it costs much.
    const auto plannedReading = [](std::function<bool(Json&&)> onEntry) {
        json::BuildPlan plan;
        plan.keptMembers = {"version", "pending"};
        plan.objectAtTop = true;
        plan.refuseRepeatedNames = true;
        plan.budget = {kMostValuesRead, kMostTextBytesRead};
        plan.streamedLists.push_back(
            json::StreamedList{{"pending"}, std::move(onEntry), {kMostValuesReadPerEntry, json::ReadBudget{}.textBytes}});
        return plan;
    };
    qsizetype entries = 0;
    if (!json::buildDocument(bytes, plannedReading([&entries](Json&&) { return ++entries <= kMaximumEntries; }))) {
        return std::nullopt;
    }

    QList<PendingNotification> pending;
    pending.reserve(entries);
    const json::BuildPlan plan = plannedReading([&pending](Json&& value) {
        // One damaged entry costs that entry, not the others.
        std::optional<PendingNotification> entry = decodeOne(value);
        if (!entry) return true;
        if (pending.size() >= kMaximumEntries) return false;  // not a file of ours
        pending.append(std::move(*entry));
        return true;
    });
    const std::optional<Json> document = json::buildDocument(bytes, plan);
    if (!document || !document->is_object()) return std::nullopt;
    const auto version = document->find("version");
    if (version == document->end() || !version->is_number() || version->get<double>() != kVersion) return std::nullopt;
    return pending;
}

PendingNotificationFile::Loaded PendingNotificationFile::load() const {
    Error error;
    const std::optional<QByteArray> bytes = files::readAll(path_, &error, kReadLimit);
    if (!bytes) {
        if (error.domain == kPosixDomain && error.code == ENOENT) return {};
        return Loaded{{}, error};
    }
    if (auto pending = decode(*bytes)) return Loaded{std::move(*pending), std::nullopt};
    return Loaded{{}, Error::application(1, QStringLiteral("未能读取待发送的通知"))};
}

std::optional<Error> PendingNotificationFile::save(const QList<PendingNotification>& pending) const {
    // A file the next start would refuse loses every reminder in it: the one there stays.
    if (pending.size() > kMaximumEntries) return Error::posix(EFBIG);
    const QByteArray bytes = encode(pending);
    if (bytes.size() > kReadLimit) return Error::posix(EFBIG);
    return writer_ ? writer_(path_, bytes) : files::writeAtomically(path_, bytes);
}

}  // namespace quillon
