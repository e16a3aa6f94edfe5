#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quarno {

class LaunchAtLoginController;

// The "Startup" settings section: the "Launch at login" switch with the text that explains
// why it is unavailable, that approval is still needed, or what it does (`detail`).
class LaunchAtLoginSettings : public QWidget {
    Q_OBJECT
public:
    static QString approvalText() {
        return tr("Approval is needed in your desktop's settings before this app can launch at login.");
    }

    explicit LaunchAtLoginSettings(const QString& detail, QWidget* parent = nullptr);
    // Tests and screenshots bring their own controller.
    LaunchAtLoginSettings(const QString& detail, std::unique_ptr<LaunchAtLoginController> controller,
                          QWidget* parent = nullptr);
    ~LaunchAtLoginSettings() override;

    LaunchAtLoginController& controller() const { return *controller_; }
    // Off where a framed group around the section carries the "Startup" title.
    void setHeaderShown(bool shown);
    QCheckBox* toggle() const { return toggle_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void tintError();

    std::unique_ptr<LaunchAtLoginController> controller_;
    QString detail_;
    QCheckBox* toggle_;
    QLabel* header_;
    QLabel* caption_;
    QPushButton* openSettings_;
    QWidget* progress_;
    QLabel* error_;
};

} // namespace quarno
