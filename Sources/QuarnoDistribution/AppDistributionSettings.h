#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quarno {

class AppUpdates;
class LaunchAtLoginSettings;
class SupportSettingsFooter;

// The "Update Settings" form: the startup section, the update switches, the check button
// with the status sentence, and the support footer. It redraws on every change of `updates`.
class AppDistributionSettings : public QWidget {
    Q_OBJECT
public:
    static inline const QString startupDetail =
        QStringLiteral("Applies only to this app. Recording does not start automatically.");
    static inline const QString automaticChecksTitle = QStringLiteral("Automatically check for updates");
    static inline const QString automaticDownloadsTitle = QStringLiteral("Download updates automatically");
    static inline const QString noteText = QStringLiteral(
        "Installation waits until active work finishes. You can keep automatic checks off and update manually.");

    AppDistributionSettings(AppUpdates& updates, bool busy, QWidget* parent = nullptr);

    QCheckBox* automaticChecksToggle() const { return automaticChecks_; }
    QCheckBox* automaticDownloadsToggle() const { return automaticDownloads_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* closeSessionsButton() const { return closeSessions_; }
    QPushButton* workButton() const { return work_; }
    QLabel* statusLabel() const { return status_; }
    SupportSettingsFooter* footer() const { return footer_; }

private:
    void refresh();

    AppUpdates& updates_;
    bool busy_;
    LaunchAtLoginSettings* startup_;
    QCheckBox* automaticChecks_;
    QCheckBox* automaticDownloads_;
    QPushButton* check_;
    QLabel* status_;
    QPushButton* closeSessions_;
    QPushButton* work_;
    QLabel* note_;
    SupportSettingsFooter* footer_;
};

} // namespace quarno
