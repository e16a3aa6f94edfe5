#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QToolButton;
class QVBoxLayout;

namespace quarno {

class SettingsStore;

// Which modules show and in which order: a checkbox and up/down buttons per module, and
// a button that restores the default order with every module shown.
class TirelModulesTab : public QWidget {
    Q_OBJECT
public:
    explicit TirelModulesTab(SettingsStore& settings, QWidget* parent = nullptr);

    struct Row {
        TirelModule module;
        QWidget* row;
        QCheckBox* shown;
        QToolButton* up;
        QToolButton* down;
    };
    const std::vector<Row>& rows() const { return rows_; }
    // The modules in their rows' order, as shown.
    std::vector<TirelModule> shownOrder() const;
    void restoreDefaults();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshIcons();
    QString order() const;
    QString hidden() const;

    SettingsStore& settings_;
    QVBoxLayout* list_;
    std::vector<Row> rows_;
};

} // namespace quarno
