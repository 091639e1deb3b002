/*
 * Decides whether typed text can be stored as a web address, supplying "https" where no scheme was
 * typed. The text is trimmed and turned into one candidate, which UrlReference splits; scheme,
 * host, user information and port are then judged on the parts. What comes back is the candidate
 * itself, never an address rebuilt from the parts, so its spelling survives. The helpers each
 * judge one piece and keep no state.
 */
#include "quick-launch/model/WebAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <QStringList>

#include "quick-launch/model/UrlReference.h"

namespace quillon::WebAddress {

namespace {

constexpr qsizetype kMaximumHostBytes = 253;
constexpr qsizetype kMaximumLabelBytes = 63;

// Covers Unicode spaces too, such as the ideographic space U+3000, which the character check of
// UrlReference lets through.
bool containsWhiteSpace(const QString& text) {
    for (QChar c : text) {
        if (c.isSpace()) return true;
    }
    return false;
}

bool isValidPort(const QString& digits) {
    // More than five digits is out of range however it reads.
    if (digits.size() > 5) return false;
    bool ok = false;
    const int port = digits.toInt(&ok);
    return ok && port >= 1 && port <= 65535;
}

// inet_pton reads only the bare address, so the brackets are taken off this function's own copy of
// the host.
bool isIPv6Literal(QString host) {
    while (host.startsWith(QLatin1Char('['))) host.remove(0, 1);
    while (host.endsWith(QLatin1Char(']'))) host.chop(1);
    in6_addr address{};
    return ::inet_pton(AF_INET6, host.toUtf8().constData(), &address) == 1;
}

// An empty label would pass here; normalized refuses leading, trailing and doubled dots before it
// splits the host.
bool isValidLabel(const QString& label) {
    if (label.toUtf8().size() > kMaximumLabelBytes) return false;
    if (label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-'))) return false;
    for (QChar c : label) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

std::optional<QString> normalized(const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty() || containsWhiteSpace(trimmed)) return std::nullopt;

    const bool beginsWithSlashes = trimmed.startsWith(QLatin1String("//"));
    const bool namesScheme = trimmed.contains(QLatin1String("://"));
    QString candidate;
    if (beginsWithSlashes) {
        candidate = QStringLiteral("https:") + trimmed;
    } else if (namesScheme) {
        candidate = trimmed;
    } else {
        candidate = QStringLiteral("https://") + trimmed;
    }

    const auto parts = UrlReference::parse(candidate);
    if (!parts || !parts->scheme) return std::nullopt;
    const QString scheme = parts->scheme->toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;

    const QString& host = parts->host;
    if (!parts->hasAuthority || host.isEmpty() || host.startsWith(QLatin1Char('.')) || host.endsWith(QLatin1Char('.')) ||
        host.contains(QLatin1String(".."))) {
        return std::nullopt;
    }
    // User information before the host would let "https://bank.example@evil.example" pass for a bank.
    if (parts->userInfo) return std::nullopt;
    if (parts->port && !isValidPort(*parts->port)) return std::nullopt;

    // Outside brackets the parser cuts the host at its first colon, so a colon still in it means a
    // bracketed host.
    if (host.contains(QLatin1Char(':'))) {
        return isIPv6Literal(host) ? std::optional<QString>(candidate) : std::nullopt;
    }
    if (!host.contains(QLatin1Char('.')) && !namesScheme && !beginsWithSlashes) return std::nullopt;
    if (host.toUtf8().size() > kMaximumHostBytes) return std::nullopt;
    for (const QString& label : host.split(QLatin1Char('.'))) {
        if (!isValidLabel(label)) return std::nullopt;
    }
    return candidate;
}

}  // namespace quillon::WebAddress
