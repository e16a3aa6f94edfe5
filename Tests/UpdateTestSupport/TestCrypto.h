#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

namespace quarno::testing {

// An Ed25519 key pair made for one test run.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    QByteArray publicKey() const; // raw 32 bytes
    QString publicKeyBase64() const { return QString::fromLatin1(publicKey().toBase64()); }
    QByteArray sign(const QByteArray& message) const; // 64 bytes

private:
    EVP_PKEY* key_;
};

} // namespace quarno::testing
