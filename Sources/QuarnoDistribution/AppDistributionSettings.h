/*
 * Declares a settings form that draws its state from an AppUpdates object and exposes its wording
 * and widgets. The texts are static, so they can be read without building a form.
 */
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
    static QString startupDetail() { return tr("Applies only to this app. Recording does not start automatically."); }
    static QString automaticChecksTitle() { return tr("Automatically check for updates"); }
    static QString automaticDownloadsTitle() { return tr("Download updates automatically"); }
    static QString noteText() {
        return tr(
            "Installation waits until active work finishes. You can keep automatic checks off and update manually.");
    }

    // `updates` is kept by reference and must outlive the form.
    AppDistributionSettings(AppUpdates& updates, bool busy, QWidget* parent = nullptr);

    // The accessors return widgets made in the constructor and owned by the form through Qt
    // parenting; callers must not delete them or keep them longer than the form.
    QCheckBox* automaticChecksToggle() const { return automaticChecks_; }
    QCheckBox* automaticDownloadsToggle() const { return automaticDownloads_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* closeSessionsButton() const { return closeSessions_; }
    QPushButton* workButton() const { return work_; }
    QLabel* statusLabel() const { return status_; }
    SupportSettingsFooter* footer() const { return footer_; }

private:
    // Copies state one way, from `updates_` into the widgets.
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
