/*
 * Splits a URI reference into its parts, or returns nothing when the text breaks a rule. The parse
 * method first screens the characters, then lets one regular expression cut the text into scheme,
 * authority, path, query and fragment. What is left of the authority after its user information
 * goes to splitHostPort, which writes host and port into the reference being built; parse drops
 * that reference as soon as a check fails. The helpers share no other state, and no part is
 * decoded or changed in case.
 */
#include "quick-launch/model/UrlReference.h"

#include <QRegularExpression>

namespace quillon {

namespace {

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// ASCII characters RFC 3986 allows anywhere in a reference: unreserved, reserved and "%".
bool isAllowedAscii(QChar c) {
    if (isAsciiLetter(c) || isAsciiDigit(c)) return true;
    static const QString allowed = QStringLiteral("-._~:/?#[]@!$&'()*+,;=%");
    return allowed.contains(c);
}

// Characters from U+00A0 upwards pass unchecked. An escape needs two hexadecimal digits still
// inside the text: "%4" fails the length test, "%4G" fails on its second digit and "%4A" passes.
bool hasOnlyAllowedCharacters(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80 && !isAllowedAscii(c)) return false;
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) return false;  // C1 controls
        if (c == QLatin1Char('%')) {
            if (i + 2 >= text.size() || !isHexDigit(text.at(i + 1)) || !isHexDigit(text.at(i + 2))) return false;
        }
    }
    return true;
}

bool isValidScheme(const QString& scheme) {
    if (scheme.isEmpty() || !isAsciiLetter(scheme.front())) return false;
    for (QChar c : scheme) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

// Splits "host[:port]" after the user information is gone.
bool splitHostPort(const QString& hostPort, UrlReference& reference) {
    QString portText;
    bool hasPortSeparator = false;
    // An IPv6 host has colons of its own, so the port is looked for only after the closing
    // bracket: "[::1]:8080" gives the host "[::1]" and the port "8080", while "[::1]8080" is
    // refused.
    if (hostPort.startsWith(QLatin1Char('['))) {
        const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0) return false;
        reference.host = hostPort.left(close + 1);
        const QString rest = hostPort.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':'))) return false;
            hasPortSeparator = true;
            portText = rest.mid(1);
        }
    } else {
        const qsizetype colon = hostPort.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            reference.host = hostPort;
        } else {
            reference.host = hostPort.left(colon);
            hasPortSeparator = true;
            portText = hostPort.mid(colon + 1);
        }
        // The bracketed form was handled above, so a bracket found here is out of place, as in
        // "a[b]".
        if (reference.host.contains(QLatin1Char('[')) || reference.host.contains(QLatin1Char(']'))) return false;
    }
    // A colon with nothing after it is accepted and leaves the port unset, so "example.com:" reads
    // like "example.com". Only digits are required here; the range is left to the caller.
    if (hasPortSeparator && !portText.isEmpty()) {
        for (QChar c : portText) {
            if (!isAsciiDigit(c)) return false;
        }
        reference.port = portText;
    }
    return true;
}

}  // namespace

std::optional<UrlReference> UrlReference::parse(const QString& text) {
    if (!hasOnlyAllowedCharacters(text)) return std::nullopt;
    static const QRegularExpression pattern(
        QStringLiteral("^(([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\\?([^#]*))?(#(.*))?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;

    UrlReference reference;
    // Groups 1, 3, 6 and 8 include their delimiter, so their length tells an empty part from an
    // absent one: "a?" gets an empty query, "a" gets none.
    if (match.capturedLength(1) > 0) {
        const QString scheme = match.captured(2);
        if (!isValidScheme(scheme)) return std::nullopt;
        reference.scheme = scheme;
    }
    if (match.capturedLength(3) > 0) {
        reference.hasAuthority = true;
        QString authority = match.captured(4);
        // The last "@" ends the user information: "a@b@c" gives "a@b" and the host "c".
        const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            reference.userInfo = authority.left(at);
            authority = authority.mid(at + 1);
        }
        if (!splitHostPort(authority, reference)) return std::nullopt;
    }
    reference.path = match.captured(5);
    if (match.capturedLength(6) > 0) reference.query = match.captured(7);
    if (match.capturedLength(8) > 0) reference.fragment = match.captured(9);
    // "[" and "]" belong only to an IPv6 host.
    const auto hasBracket = [](const QString& part) {
        return part.contains(QLatin1Char('[')) || part.contains(QLatin1Char(']'));
    };
    if (hasBracket(reference.path) || hasBracket(reference.query.value_or(QString())) ||
        hasBracket(reference.fragment.value_or(QString()))) {
        return std::nullopt;
    }
    return reference;
}

}  // namespace quillon
