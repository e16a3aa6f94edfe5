#pragma once

#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quarno {

// Checks a downloaded update's signature, unpacks it into a new staging folder beside the
// app and checks what was unpacked, all on a background thread: a large archive takes
// seconds, and the window must keep answering meanwhile. A cancel (or deleting this
// object) stops the work at the next block of the archive; the worker then removes the
// folder itself. Signals come on the thread that owns this object, never after a cancel.
class UpdateStaging : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString archivePath;
        QByteArray signature;
        QByteArray publicKey;
        QString installPath;
        UpdateArchive::Limits limits;
    };

    explicit UpdateStaging(QObject* parent = nullptr);
    ~UpdateStaging() override;

    void start(Request request);
    void cancel();

signals:
    // The signature holds; the unpacking goes on.
    void verified();
    // The signature does not hold, or the archive cannot be read as the update's file.
    void signatureInvalid(const QString& detail);
    // The staging folder could not be made.
    void folderUnavailable();
    void refused(const quarno::UpdateArchive::Refusal& refusal);
    // The update lies unpacked and checked in `stagingPath`, which is the caller's now.
    void staged(const QString& stagingPath);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace quarno
