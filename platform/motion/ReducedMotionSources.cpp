/*
 * Turns raw desktop settings into one of three answers: reduce, do not reduce, or nullopt when the
 * input settles nothing. Portal values are unwrapped and then read by namespace and key, while
 * kdeglobals text is scanned line by line. Both routes hand KDE's factor to factorMeansReduced(),
 * so they judge it alike.
 */
#include "platform/motion/ReducedMotionSources.h"

#include <QDBusVariant>
#include <QStringList>
#include <cmath>

namespace quillon::motion {

QVariant unwrapVariant(const QVariant& value) {
    QVariant current = value;
    // A malformed reply cannot loop for ever: each step strips one wrapper.
    for (int depth = 0; depth < 8 && current.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        current = current.value<QDBusVariant>().variant();
    return current;
}

namespace {

// Only a factor of exactly zero means reduce: "0.0" gives true and "0.5" false, while "-1", "nan"
// and text that does not parse give nullopt.
std::optional<bool> factorMeansReduced(const QVariant& value) {
    bool ok = false;
    double factor = 0;
    if (value.metaType() == QMetaType::fromType<QString>()) {
        factor = value.toString().trimmed().toDouble(&ok);
    } else if (value.canConvert<double>()) {
        factor = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(factor) || factor < 0) return std::nullopt;
    return factor == 0.0;
}

}  // namespace

std::optional<bool> reducedFromPortal(const QString& ns, const QString& key, const QVariant& raw) {
    const QVariant value = unwrapVariant(raw);
    if (ns == QLatin1String(kGnomeNamespace) && key == QLatin1String(kGnomeKey)) {
        // The type is checked first because toBool() would also make an answer out of a number or
        // a string.
        if (value.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
        return !value.toBool();
    }
    if (ns == QLatin1String(kKdeNamespace) && key == QLatin1String(kKdeKey)) return factorMeansReduced(value);
    return std::nullopt;
}

std::optional<bool> reducedFromKdeGlobals(const QString& text) {
    bool inKdeGroup = false;
    std::optional<bool> result;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            inKdeGroup = line == QLatin1String("[KDE]");
            continue;
        }
        if (!inKdeGroup) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        // KDE keys may carry a locale or "[$i]" suffix; only the plain key is ours.
        if (line.left(equals).trimmed() != QLatin1String(kKdeKey)) continue;
        // An unreadable later entry also replaces a good earlier one: "0" followed by "abc" ends
        // as nullopt.
        result = factorMeansReduced(QVariant(line.mid(equals + 1)));  // the last entry wins, as in KConfig
    }
    return result;
}

}  // namespace quillon::motion
