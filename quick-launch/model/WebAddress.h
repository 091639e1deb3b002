#pragma once
// The one judge of what counts as a web address in quick launch. Turns what the
// user typed into the address a web shortcut stores, or refuses it: only http
// and https addresses with a host name, a dotted IPv4 address or a bracketed
// IPv6 address pass; "https://" is supplied when no scheme was typed. Every
// other scheme (file, javascript, mailto, ...) is refused.
#include <QString>
#include <optional>

namespace quillon::WebAddress {

// The address text to store, exactly as typed apart from the trimmed ends and
// the supplied scheme (letter case kept, no slash added); nothing when refused.
// Idempotent: a result passed back in comes out unchanged. Pure; any thread.
std::optional<QString> normalized(const QString& typed);

}  // namespace quillon::WebAddress
