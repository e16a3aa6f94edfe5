#pragma once

namespace quarno {

// OpenSSL programs take further certificate authorities from the file that SSL_CERT_FILE
// names; Qt does not read it. This adds that file's PEM certificates to the default TLS
// configuration, beside the system's, so that every HTTPS client made afterwards trusts
// them (a private CA of a company, a test CA). Verification stays on. Call it once,
// before any HTTPS client is made; a missing, oversized or unreadable file adds nothing.
void adoptEnvironmentTrustAnchors();

} // namespace quarno
