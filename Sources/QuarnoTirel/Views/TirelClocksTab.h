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

private:
    void refresh();

    SettingsStore& settings_;
    std::vector<QCheckBox*> boxes_;
};

} // namespace quarno
