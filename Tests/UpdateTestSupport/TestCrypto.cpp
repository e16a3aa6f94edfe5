/*
 * Wraps an OpenSSL Ed25519 key pair that lives as long as its object, handing out the raw public
 * key and detached signatures.
 */
#include "UpdateTestSupport/TestCrypto.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace quarno::testing {

TestSigningKey::TestSigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    // A throwing constructor skips the destructor, which is fine here because a null key owns
    // nothing.
    if (!key_) throw std::runtime_error("no Ed25519 key");
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(key_); }

QByteArray TestSigningKey::publicKey() const {
    QByteArray raw(32, '\0');
    size_t size = 32;
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &size);
    return raw;
}

QByteArray TestSigningKey::sign(const QByteArray& message) const {
    QByteArray signature(64, '\0');
    size_t size = 64;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 does its own hashing, so no digest is named, and the message goes through the
    // one-shot EVP_DigestSign instead of update calls.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()));
    EVP_MD_CTX_free(context);
    return signature;
}

} // namespace quarno::testing
