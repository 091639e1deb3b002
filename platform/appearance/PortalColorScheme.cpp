/*
 * Reduces a D-Bus value to a colour scheme in two steps: wrappers are peeled off until a plain
 * value remains, which then counts only if it is a uint of 0, 1 or 2.
 */
#include "platform/appearance/PortalColorScheme.h"

#include <QDBusArgument>
#include <QDBusVariant>

namespace quillon {

std::optional<PortalColorScheme> portalColorSchemeFromValue(const QVariant& value) {
    QVariant current = value;
    // A variant in a variant arrives as QDBusVariant; a bounded loop guards against
    // a peer that nests without end.
    for (int depth = 0; depth < 8; ++depth) {
        if (current.metaType() == QMetaType::fromType<QDBusVariant>()) {
            current = qvariant_cast<QDBusVariant>(current).variant();
            continue;
        }
        // A value still in marshalled form comes as a QDBusArgument. Its type is checked first, so
        // a struct or array is turned down instead of being read as a variant.
        if (current.metaType() == QMetaType::fromType<QDBusArgument>()) {
            const auto argument = qvariant_cast<QDBusArgument>(current);
            if (argument.currentType() != QDBusArgument::VariantType) return std::nullopt;
            current = qdbus_cast<QDBusVariant>(argument).variant();
            continue;
        }
        break;
    }
    // The type must match exactly: an int 1 gives nullopt, though toUInt() would convert it.
    if (current.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
    switch (current.toUInt()) {
    case 0: return PortalColorScheme::noPreference;
    case 1: return PortalColorScheme::dark;
    case 2: return PortalColorScheme::light;
    default: return std::nullopt;
    }
}

}  // namespace quillon
