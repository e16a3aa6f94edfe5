#pragma once

#include <QWidget>

#include <vector>

class QGroupBox;
class QComboBox;
class QDoubleSpinBox;
class QTreeWidget;

namespace quarno {

class SettingsStore;
class TirelText;

// The Alerts tab: each rule's switch, thresholds and duration, and the record of the
// alerts fired. Controls show the stored value, or the default where the stored one is
// out of range or of the wrong type, and write the user's choice straight back.
class TirelAlertsTab : public QWidget {
    Q_OBJECT
public:
    explicit TirelAlertsTab(SettingsStore& settings, QWidget* parent = nullptr);

    const std::vector<QGroupBox*>& switches() const { return switches_; }
    const std::vector<QDoubleSpinBox*>& numbers() const { return numbers_; }
    const std::vector<QComboBox*>& levels() const { return levels_; }
    QTreeWidget* record() const { return record_; }

private:
    static QString levelTitle(const QString& level);
    void refresh();
    void refreshRecord();

    SettingsStore& settings_;
    std::vector<QGroupBox*> switches_;
    std::vector<QDoubleSpinBox*> numbers_;
    std::vector<QComboBox*> levels_;
    QTreeWidget* record_ = nullptr;
    TirelText* empty_ = nullptr;
};

} // namespace quarno
