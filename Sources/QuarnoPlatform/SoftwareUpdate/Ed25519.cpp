/*
 * Checks Ed25519 signatures through OpenSSL's EVP interface, with unique_ptrs freeing the key and
 * the context on every return path. Input of the wrong length, a key that does not load and a
 * signature that does not match all give plain false.
 */
#include "QuarnoPlatform/SoftwareUpdate/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

namespace quarno::Ed25519 {

namespace {

constexpr qsizetype keySize = 32;
constexpr qsizetype signatureSize = 64;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> load(const QByteArray& publicKey) {
    // OpenSSL is told keySize rather than the array's own length, so a shorter array would be read
    // past its end.
    if (publicKey.size() != keySize) return nullptr;
    return std::unique_ptr<EVP_PKEY, KeyFree>(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()), keySize));
}

} // namespace

bool keyLoads(const QByteArray& publicKey) { return load(publicKey) != nullptr; }

bool verify(const unsigned char* message, std::size_t size, const QByteArray& signature, const QByteArray& publicKey) {
    if (signature.size() != signatureSize) return false;
    auto key = load(publicKey);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // The digest argument stays null because Ed25519 does its own hashing.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // A failure can be 0 or negative, so the result is compared with 1.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()), signatureSize,
                            message, size) == 1;
}

} // namespace quarno::Ed25519
