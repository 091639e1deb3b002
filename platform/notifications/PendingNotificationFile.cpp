#include "platform/notifications/PendingNotificationFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>

#include "platform/foundation/Files.h"
#include "platform/foundation/JsonNesting.h"

namespace quillon {

namespace {

// Fields that hold what the reader assumes when they are missing are left out, so a
// stored entry is written back about as short as it was read.
QJsonObject encodeOne(const PendingNotification& entry) {
    const NotificationRequest& request = entry.request;
    QJsonObject object{
        {QStringLiteral("identifier"), request.identifier},
        {QStringLiteral("fireAt"), entry.fireAt.seconds},
    };
    const auto text = [&object](const char* name, const QString& value) {
        if (!value.isEmpty()) object.insert(QLatin1String(name), value);
    };
    text("title", request.content.title);
    text("body", request.content.body);
    if (request.content.hasSound) object.insert(QStringLiteral("hasSound"), true);
    text("category", request.content.categoryIdentifier);
    text("thread", request.content.threadIdentifier);
    if (!request.content.userInfo.isEmpty()) {
        object.insert(QStringLiteral("userInfo"), QJsonObject::fromVariantMap(request.content.userInfo));
    }
    if (request.trigger) object.insert(QStringLiteral("trigger"), request.trigger->seconds);
    return object;
}

std::optional<PendingNotification> decodeOne(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue identifier = object.value(QStringLiteral("identifier"));
    const QJsonValue fireAt = object.value(QStringLiteral("fireAt"));
    if (!identifier.isString() || !fireAt.isDouble()) return std::nullopt;
    PendingNotification entry;
    entry.request.identifier = identifier.toString();
    entry.request.content.title = object.value(QStringLiteral("title")).toString();
    entry.request.content.body = object.value(QStringLiteral("body")).toString();
    entry.request.content.hasSound = object.value(QStringLiteral("hasSound")).toBool();
    entry.request.content.categoryIdentifier = object.value(QStringLiteral("category")).toString();
    entry.request.content.threadIdentifier = object.value(QStringLiteral("thread")).toString();
    // Numbers come back as doubles and texts as strings, as they were stored.
    entry.request.content.userInfo = object.value(QStringLiteral("userInfo")).toObject().toVariantMap();
    if (const QJsonValue trigger = object.value(QStringLiteral("trigger")); trigger.isDouble()) {
        entry.request.trigger = TimeIntervalTrigger{trigger.toDouble(), false};
    }
    entry.fireAt = Date(fireAt.toDouble());
    return entry;
}

}  // namespace

QByteArray PendingNotificationFile::encode(const QList<PendingNotification>& pending) {
    QJsonArray list;
    for (const PendingNotification& entry : pending) list.append(encodeOne(entry));
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), kVersion}, {QStringLiteral("pending"), list}})
        .toJson(QJsonDocument::Compact);
}

std::optional<QList<PendingNotification>> PendingNotificationFile::decode(const QByteArray& bytes) {
    // The same nesting bound as every other stored JSON text, before the parser builds anything.
    if (!json::nestsWithin(bytes)) return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt(-1) != kVersion) return std::nullopt;
    const QJsonArray stored = root.value(QStringLiteral("pending")).toArray();
    QList<PendingNotification> pending;
    pending.reserve(stored.size());  // growing a list of these copies every entry
    for (const QJsonValue& value : stored) {
        // One damaged entry costs that entry, not the others.
        if (auto entry = decodeOne(value)) pending.append(std::move(*entry));
    }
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
    const QByteArray bytes = encode(pending);
    // A file the next start would refuse loses every reminder in it: the one there stays.
    if (bytes.size() > kReadLimit) return Error::posix(EFBIG);
    return files::writeAtomically(path_, bytes);
}

}  // namespace quillon
