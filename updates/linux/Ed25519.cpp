/*
 * Wraps OpenSSL's one-shot Ed25519 calls behind functions that take and return byte arrays. Each
 * function that takes a key, and verify for its signature too, checks the exact length first,
 * because the pointers handed to OpenSSL carry no type or bounds of their own. OpenSSL objects sit
 * in unique_ptrs, so every early return frees them. Failures come back as false or an empty
 * optional, with no reason given. hasSmallOrder stands apart: it compares bytes against a table,
 * and verify does not call it.
 */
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

// Borrows the array's storage without copying, so the pointer is good only while the array lives
// unchanged.
const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

// The y coordinates of the points of small order, little-endian, as they may be written
// in a key's low 255 bits: 1, p - 1, 0, the two of the points of order 8, and 0 and 1
// written as p and p + 1 (p = 2^255 - 19). Other multiples overflow 255 bits.
constexpr unsigned char kSmallOrderY[][32] = {
    {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x26, 0xe8, 0x95, 0x8f, 0xc2, 0xb2, 0x27, 0xb0, 0x45, 0xc3, 0xf4, 0x89, 0xf2, 0xef, 0x98, 0xf0,
     0xd5, 0xdf, 0xac, 0x05, 0xd3, 0xc6, 0x33, 0x39, 0xb1, 0x38, 0x02, 0x88, 0x6d, 0x53, 0xfc, 0x05},
    {0xc7, 0x17, 0x6a, 0x70, 0x3d, 0x4d, 0xd8, 0x4f, 0xba, 0x3c, 0x0b, 0x76, 0x0d, 0x10, 0x67, 0x0f,
     0x2a, 0x20, 0x53, 0xfa, 0x2c, 0x39, 0xcc, 0xc6, 0x4e, 0xc7, 0xfd, 0x77, 0x92, 0xac, 0x03, 0x7a},
    {0xed, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0xee, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
};

}  // namespace

bool hasSmallOrder(const QByteArray& publicKey) {
    // False here means only that this is not a 32-byte key, so false alone does not make the input
    // a usable key.
    if (publicKey.size() != kPublicKeyBytes) return false;
    const unsigned char* key = bytes(publicKey);
    for (const auto& y : kSmallOrderY) {
        // The top bit of the last byte is the sign of x, not part of y. Masking it lets one table
        // row match both signs: a last byte of 0xff becomes 0x7f and matches the row for p - 1.
        unsigned char difference = static_cast<unsigned char>((key[31] & 0x7f) ^ y[31]);
        // Differences are ORed together, so the result is zero only when all 32 bytes agree with
        // the row.
        for (int i = 0; i < 31; ++i) difference |= static_cast<unsigned char>(key[i] ^ y[i]);
        if (difference == 0) return true;
    }
    return false;
}

bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
    if (publicKey.size() != kPublicKeyBytes || signature.size() != kSignatureBytes) return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), publicKey.size()));
    if (!key) return false;
    Context context(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; OpenSSL expects null here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // OpenSSL returns 1 for a match, 0 for a mismatch and possibly a negative number for other
    // errors, so the result must be compared with 1 and not used as a truth value.
    return EVP_DigestVerify(context.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
}

// OpenSSL derives the public half while loading the 32-byte seed; this reads it back out.
std::optional<QByteArray> publicKeyOf(const QByteArray& privateKey) {
    if (privateKey.size() != kPrivateKeyBytes) return std::nullopt;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey), privateKey.size()));
    if (!key) return std::nullopt;
    QByteArray out(kPublicKeyBytes, '\0');
    // Goes in as the room in the buffer and comes out as the bytes written, hence the second check
    // below.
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
    // Takes ownership of the key that keygen allocated, so the returns below free it.
    Key key(raw);
    QByteArray seed(kPrivateKeyBytes, '\0');
    size_t length = seed.size();
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(seed.data()), &length) != 1) return std::nullopt;
    // Derived again from the exported seed, so the returned pair is known to match what
    // publicKeyOf gives for that seed.
    auto publicKey = publicKeyOf(seed);
    if (!publicKey) return std::nullopt;
    return KeyPair{seed, *publicKey};
}

// Ed25519 is deterministic: the same seed and message give the same 64 bytes each time.
std::optional<QByteArray> sign(const QByteArray& privateKey, const QByteArray& message) {
    if (privateKey.size() != kPrivateKeyBytes) return std::nullopt;
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey), privateKey.size()));
    Context context(EVP_MD_CTX_new());
    // The null checks come first so that the init call never gets a missing key or context.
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
