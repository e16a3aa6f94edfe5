/*
 * Makes throwaway keys and certificates with OpenSSL: an Ed25519 key that lives as long as its
 * object and signs messages, and a self-signed P-256 certificate with its private key. The latter
 * two cross over to Qt as PEM text written to memory BIOs, which pem() reads and frees, so no file
 * is involved.
 */
#include "Support/TestCrypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace quarno::testing {

namespace {

// Takes over the BIO and frees it. The data pointer belongs to the BIO, so the bytes are copied
// into the QByteArray first.
QByteArray pem(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray text(data, static_cast<qsizetype>(size));
    BIO_free(bio);
    return text;
}

} // namespace

TestSigningKey::TestSigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (!key_) throw std::runtime_error("no Ed25519 key");
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(key_); }

QByteArray TestSigningKey::publicKey() const {
    QByteArray raw(32, '\0');
    // Goes in as the room available and comes back as the length written; a raw Ed25519 public key
    // is 32 bytes.
    size_t size = 32;
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &size);
    return raw;
}

QByteArray TestSigningKey::sign(const QByteArray& message) const {
    QByteArray signature(64, '\0');
    size_t size = 64;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing; for the same reason the message
    // goes through the one-shot EVP_DigestSign instead of update and final calls.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()));
    EVP_MD_CTX_free(context);
    return signature;
}

TestCertificate TestCertificate::make() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* certificate = X509_new();
    // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-issued; the name must
    // be filled in before it is copied here.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // Clients compare the address they connect to with subjectAltName, and CA:TRUE lets the
    // certificate act as its own trust anchor.
    const char* const extensions[][2] = {{"subjectAltName", "IP:127.0.0.1"}, {"basicConstraints", "critical,CA:TRUE"}};
    for (const auto& extension : extensions) {
        X509_EXTENSION* made = X509V3_EXT_conf(nullptr, &context, extension[0], extension[1]);
        X509_add_ext(certificate, made, -1);
        X509_EXTENSION_free(made);
    }
    // The signature covers the fields and extensions set above, so signing comes last; a later
    // change would invalidate it.
    X509_sign(certificate, key, EVP_sha256());

    BIO* certificateText = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certificateText, certificate);
    BIO* keyText = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(keyText, key, nullptr, nullptr, 0, nullptr, nullptr);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return {QSslCertificate(pem(certificateText)), QSslKey(pem(keyText), QSsl::Ec)};
}

} // namespace quarno::testing
