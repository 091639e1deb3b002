#include "updates/linux/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

namespace quillon::ed25519 {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

}  // namespace

bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
    if (publicKey.size() != kPublicKeyBytes || signature.size() != kSignatureBytes) return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), publicKey.size()));
    if (!key) return false;
    Context context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
}

std::optional<QByteArray> publicKeyOf(const QByteArray& privateKey) {
    if (privateKey.size() != kPrivateKeyBytes) return std::nullopt;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey), privateKey.size()));
    if (!key) return std::nullopt;
    QByteArray out(kPublicKeyBytes, '\0');
    size_t length = out.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(out.data()), &length) != 1 ||
        length != static_cast<size_t>(kPublicKeyBytes)) {
        return std::nullopt;
    }
    return out;
}

std::optional<KeyPair> generate() {
    EVP_PKEY* raw = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                    EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &raw) != 1) return std::nullopt;
    Key key(raw);
    QByteArray seed(kPrivateKeyBytes, '\0');
    size_t length = seed.size();
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(seed.data()), &length) != 1) return std::nullopt;
    auto publicKey = publicKeyOf(seed);
    if (!publicKey) return std::nullopt;
    return KeyPair{seed, *publicKey};
}

std::optional<QByteArray> sign(const QByteArray& privateKey, const QByteArray& message) {
    if (privateKey.size() != kPrivateKeyBytes) return std::nullopt;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey), privateKey.size()));
    Context context(EVP_MD_CTX_new());
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
    QByteArray signature(kSignatureBytes, '\0');
    size_t length = signature.size();
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes(message),
                       message.size()) != 1 ||
        length != static_cast<size_t>(kSignatureBytes)) {
        return std::nullopt;
    }
    return signature;
}

}  // namespace quillon::ed25519
