#pragma once
// Ed25519 signatures over whole messages (OpenSSL 3): verification for the engine,
// key making and signing for the release tool and the tests.
#include <QByteArray>
#include <optional>

namespace quillon::ed25519 {

constexpr int kPublicKeyBytes = 32;
constexpr int kPrivateKeyBytes = 32;
constexpr int kSignatureBytes = 64;

// True only for a 32-byte key, a 64-byte signature and a signature of exactly `message`.
bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

// Whether a 32-byte public key encodes one of the eight points of small order (the
// identity, the point of order 2, and those of order 4 and 8), with either sign bit or
// with y written as y + p. A signature under such a key can be forged for any message.
bool hasSmallOrder(const QByteArray& publicKey);

struct KeyPair {
    QByteArray privateKey;  // 32-byte seed
    QByteArray publicKey;   // 32 bytes
};
std::optional<KeyPair> generate();
std::optional<QByteArray> publicKeyOf(const QByteArray& privateKey);
std::optional<QByteArray> sign(const QByteArray& privateKey, const QByteArray& message);

}  // namespace quillon::ed25519
