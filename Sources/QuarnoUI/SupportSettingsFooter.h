#pragma once

#include <QUrl>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace quarno {

class BundleInfo;
class FeedbackMenuItems;
class PrivacyDetailsPopover;
class QuarnoSignals;

// The foot of a settings form: the two feedback buttons, the usage-statistics and
// approximate-city switches, and a popover that says what is collected. The switches
// always show the front end's values, so every footer on screen agrees.
class SupportSettingsFooter : public QWidget {
    Q_OBJECT
public:
    // The bundle key that holds the address of the privacy page (https only).
    static inline const QString privacyPolicyKey = QStringLiteral("QuarnoPrivacyPolicyURL");

    explicit SupportSettingsFooter(QWidget* parent = nullptr);
    SupportSettingsFooter(QuarnoSignals& frontEnd, const BundleInfo& bundle, QWidget* parent = nullptr);

    // The configured privacy page, or an empty URL when none or not https.
    static QUrl privacyPolicyUrl(const BundleInfo& bundle);

    QCheckBox* usageToggle() const { return usage_; }
    QCheckBox* cityToggle() const { return city_; }
    QToolButton* infoButton() const { return info_; }
    QList<QPushButton*> feedbackButtons() const;
    bool privacyDetailsShown() const;

public slots:
    void showPrivacyDetails();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void applyColors();
    void paintInfoIcon();

    QuarnoSignals& signals_;
    QUrl privacyUrl_;
    FeedbackMenuItems* items_;
    QPushButton* sendFeedback_;
    QPushButton* reportBug_;
    QCheckBox* usage_;
    QCheckBox* city_;
    QToolButton* info_;
    PrivacyDetailsPopover* popover_ = nullptr;
};

} // namespace quarno
