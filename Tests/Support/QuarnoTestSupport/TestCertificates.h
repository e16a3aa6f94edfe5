#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace quarno::test {

// A certificate authority and a server certificate for 127.0.0.1 that it signed, made
// once per test process (EC P-256, valid from an hour ago for two days).
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

    static const TestCertificates& shared();
};

} // namespace quarno::test
