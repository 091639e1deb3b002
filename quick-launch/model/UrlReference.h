#pragma once
// A URI reference split into its components as RFC 3986 (appendix B) reads it,
// with the authority split into user information, host and port. Nothing is
// normalised: every component keeps the letters exactly as they were written,
// which is what a stored web address must keep.
#include <QString>
#include <optional>

namespace quillon {

struct UrlReference {
    std::optional<QString> scheme;
    bool hasAuthority = false;
    std::optional<QString> userInfo;  // present as soon as the authority holds an "@"
    QString host;                     // a bracketed IPv6 host keeps its brackets
    std::optional<QString> port;      // the digits after ":", absent when there is no port or it is empty
    QString path;
    std::optional<QString> query;
    std::optional<QString> fragment;

    // Splits `text`; nothing when it is not a well-formed reference: a scheme with
    // characters other than letters, digits, "+", "-" and "."; an ASCII character that
    // RFC 3986 never allows (space, quote, "<", ">", "\", "^", "`", "{", "|", "}",
    // controls); a "%" not followed by two hexadecimal digits; an unclosed "[" in the
    // host; or a port that is not all digits.
    static std::optional<UrlReference> parse(const QString& text);
};

}  // namespace quillon
