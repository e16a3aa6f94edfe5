#pragma once

#include "QuarnoPlatform/SoftwareUpdate/UpdateWindows.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QString>

namespace quarno {

// The updater's windows: the offer with the release notes, the download progress, the
// prompt to install and relaunch, and short notices for checks the user asked for.
class StandardUpdateWindows : public UpdateWindows {
public:
    explicit StandardUpdateWindows(QString appName);
    ~StandardUpdateWindows() override;

    void showChecking(std::function<void()> cancel) override;
    void showUpdateFound(const UpdateItem& item, const QString& currentVersion,
                         std::function<void(FoundChoice)> reply) override;
    void showUpToDate() override;
    void showDownloadStarted(const UpdateItem& item, std::function<void()> cancel) override;
    void showDownloadProgress(qint64 received, qint64 total) override;
    void showStaging() override;
    void showReadyToInstall(const UpdateItem& item, std::function<void(ReadyChoice)> reply) override;
    void showInstalling() override;
    void showError(const SoftwareUpdateError& error) override;
    void dismiss() override;

    // The window on screen now, if any (for tests and screenshots).
    QDialog* currentWindow() const { return window_; }
    QMessageBox* currentNotice() const { return notice_; }

private:
    QDialog* newWindow(const QString& title);
    // A status line, a progress bar and Cancel.
    void showProgress(const QString& status, bool indeterminate, std::function<void()> cancel);
    void closeWindow();
    void showNotice(const QString& text, bool warning);

    QString appName_;
    QPointer<QDialog> window_;
    QPointer<QProgressBar> progress_;
    QPointer<QLabel> status_;
    QPointer<QMessageBox> notice_;
};

} // namespace quarno
