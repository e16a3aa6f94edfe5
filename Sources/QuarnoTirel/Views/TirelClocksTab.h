#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;

namespace quarno {

class SettingsStore;

// The world clocks to show beside the local one: a checkbox per preset zone. The stored
// list keeps the order in which zones were turned on.
class TirelClocksTab : public QWidget {
    Q_OBJECT
public:
    explicit TirelClocksTab(SettingsStore& settings, QWidget* parent = nullptr);

    const std::vector<QCheckBox*>& checkboxes() const { return boxes_; }

    // A zone's city in the user's language ("Tokio" for Asia/Tokyo in German); the city the
    // id names where the catalogue has none.
    static QString cityName(const QString& identifier);
    // The locale's name of the zone, with its id.
    static QString zoneName(const QString& identifier);

private:
    void refresh();

    SettingsStore& settings_;
    std::vector<QCheckBox*> boxes_;
};

} // namespace quarno
