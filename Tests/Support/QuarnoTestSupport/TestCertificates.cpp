/*
 * Builds a self-signed authority and a server certificate signed by it with OpenSSL, then carries
 * them into Qt's types as PEM text. make() creates the authority first, because the server
 * certificate needs its name, key and key identifier. Failed checks throw, so a caller of shared()
 * gets complete certificates or an exception.
 */
#include "QuarnoTestSupport/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace quarno::test {

namespace {

// Turns a C free function into a deleter type without state, so the smart pointers below need no
// function pointer of their own.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key makeKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    return key;
}

// Parses the value in OpenSSL's configuration syntax. The context supplies the certificates that
// computed values draw on: "hash" reads the subject's public key, so the key must be set before
// this is called. X509_add_ext stores a copy, hence the free afterwards.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A null issuer makes a self-signed authority: the certificate then acts as its own signer, and
// the caller passes its own key as issuerKey.
Certificate makeCertificate(const char* commonName, long serial, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    Certificate certificate(X509_new());
    check(certificate != nullptr, "certificate");
    X509* c = certificate.get();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 2 * 24 * 3600);
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quarno tests"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    if (!issuer) {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(c, signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(c, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(c, signer, NID_ext_key_usage, "serverAuth");
        // Clients connecting by IP address match this entry, not a DNS name.
        addExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1");
        // Copies the issuer's subject key identifier, so the authority must already carry that
        // extension.
        addExtension(c, signer, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    check(X509_sign(c, issuerKey, EVP_sha256()) > 0, "signature");
    return certificate;
}

QByteArray pem(const std::function<int(BIO*)>& write) {
    std::unique_ptr<BIO, Deleter<BIO_free>> bio(BIO_new(BIO_s_mem()));
    check(write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // Copies the bytes, as the buffer belongs to the BIO and goes away with it on return.
    return QByteArray(data, static_cast<qsizetype>(size));
}

TestCertificates make() {
    Key authorityKey = makeKey();
    Certificate authority =
        makeCertificate("quarno test authority", 1, authorityKey.get(), nullptr, authorityKey.get());
    Key serverKey = makeKey();
    Certificate server = makeCertificate("127.0.0.1", 2, serverKey.get(), authority.get(), authorityKey.get());

    TestCertificates result;
    result.authority = QSslCertificate(pem([&](BIO* b) { return PEM_write_bio_X509(b, authority.get()); }));
    result.server = QSslCertificate(pem([&](BIO* b) { return PEM_write_bio_X509(b, server.get()); }));
    result.serverKey =
        QSslKey(pem([&](BIO* b) {
                    return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
                }),
                QSsl::Ec);
    // Qt reports unreadable PEM through null objects instead of exceptions, so the result is
    // tested here.
    check(!result.authority.isNull() && !result.server.isNull() && !result.serverKey.isNull(), "Qt import");
    return result;
}

} // namespace

const TestCertificates& TestCertificates::shared() {
    // Initialised on the first call, even with several threads; if make() throws, the next call
    // tries again.
    static const TestCertificates certificates = make();
    return certificates;
}

} // namespace quarno::test
