#pragma once

#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace quarno {

class TirelModel;

// PLACEHOLDER until the dashboard views exist: the latest snapshot's main figures as
// plain rows, with the shell's actions as buttons. The dashboard window shows it full
// size and the overlay compact.
class TirelDashboardPlaceholder : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> toggleOverlay;
        std::function<void()> openSettings;
        // None while the disk map is not available in this build.
        std::function<void()> openStorage;
        // Overlay only.
        std::function<void()> close;
        std::function<void()> openDashboard;
    };

    TirelDashboardPlaceholder(TirelModel& model, bool compact, Actions actions, QWidget* parent = nullptr);

    // The value shown in a row, for tests and screenshots.
    QString value(const QString& row) const;

private:
    void update();
    QLabel* addRow(const QString& title);

    TirelModel& model_;
    bool compact_;
    QGridLayout* rows_;
    QLabel* waiting_;
    QPushButton* pin_ = nullptr;
    std::vector<std::pair<QString, QLabel*>> values_;
};

} // namespace quarno
