/*
 * Converts UUIDs to and from one fixed text shape, and makes new ones.
 */
#include "platform/foundation/Uuid.h"

namespace quillon {

QString uuidString(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<QUuid> parseUuid(const QString& text) {
    if (text.size() != 36) return std::nullopt;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-')) return std::nullopt;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                     (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return std::nullopt;
        }
    }
    // fromString answers malformed text with a null UUID rather than an error, so the shape has to
    // be settled before this call.
    return QUuid::fromString(text);
}

QUuid makeUuid() { return QUuid::createUuid(); }

}  // namespace quillon
