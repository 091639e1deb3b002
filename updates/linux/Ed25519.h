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

struct KeyPair {
    QByteArray privateKey;  // 32-byte seed
    QByteArray publicKey;   // 32 bytes
};
std::optional<KeyPair> generate();
std::optional<QByteArray> publicKeyOf(const QByteArray& privateKey);
std::optional<QByteArray> sign(const QByteArray& privateKey, const QByteArray& message);

}  // namespace quillon::ed25519
