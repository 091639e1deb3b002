#pragma once
// Whether self-updating is possible at all: run from the installed bundle, on the
// release channel, with an https feed address and a 32-byte Ed25519 public key in
// the bundle's Info.json ("SUFeedURL", "SUPublicEDKey").
#include <QByteArray>
#include <QUrl>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon {

struct UpdateConfiguration {
    QUrl feedURL;
    QByteArray publicKey;  // 32 raw bytes

    // The configuration when every check passes, in order: bundled, release channel,
    // a non-empty dictionary, an https feed with a host and no user or password, a key
    // that is strict Base64 of exactly 32 bytes and not a point of small order (under
    // which anyone could sign).
    static std::optional<UpdateConfiguration> from(const Json& info, bool bundled);
    // Whether the dictionary's key is well formed but of small order: why updates stay off.
    static bool hasSmallOrderKey(const Json& info);
    static bool hasValidConfiguration(const Json& info, bool bundled) { return from(info, bundled).has_value(); }
};

// Strict Base64 (standard alphabet, padding required, nothing else tolerated).
std::optional<QByteArray> decodeStrictBase64(const QByteArray& text);

}  // namespace quillon
