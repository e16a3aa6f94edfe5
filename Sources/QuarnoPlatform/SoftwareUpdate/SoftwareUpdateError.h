#pragma once

#include <QString>

namespace quarno {

// Why an update cycle ended early. Codes are stable: the app maps some of them to
// kinder messages, so never renumber them.
struct SoftwareUpdateError {
    static inline const QString domain = QStringLiteral("org.quarno.SoftwareUpdate");

    enum Code : int {
        noUpdate = 1001,
        feedUnreachable = 1002,
        feedInvalid = 1003,
        downloadFailed = 2001,
        sizeMismatch = 2002,
        signatureInvalid = 3001,
        stagedBundleInvalid = 3002,
        installFailed = 4001,
        cancelledByUser = 4007,
        deferredByUser = 4008,
        cannotStart = 5001,
    };

    QString errorDomain = domain;
    int code = 0;
    // The sentence the user reads.
    QString localizedDescription;
    // What went wrong in a developer's words, for the log; never shown.
    QString detail;

    static SoftwareUpdateError make(Code code, QString description, QString detail = {}) {
        return {domain, code, std::move(description), std::move(detail)};
    }
};

} // namespace quarno
