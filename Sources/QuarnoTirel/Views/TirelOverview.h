#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace quarno {

class TirelDashboardState;
class TirelSummaryCard;
class TirelText;

// The overlay's grid of compact cards: two columns from 420 points on (the first, third,
// fifth … module on the left), one below. Cards are kept per module when the list or the
// width changes; only the ones that appear or disappear are made or deleted.
class TirelOverview : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool(TirelModule)> isExpanded;
        std::function<void(TirelModule)> toggle;
        std::function<void()> showSettings;
        double opacity = 1;
    };

    TirelOverview(TirelDashboardState& state, Hooks hooks, QWidget* parent = nullptr);

    void setModules(const std::vector<TirelModule>& modules);
    void setLayoutWidth(double width);
    void refreshCards();
    // Every card at another opacity (the transparency setting changed).
    void setOpacity(double opacity);

    int columnCount() const { return columnCount_; }
    std::vector<TirelSummaryCard*> cards() const;
    // The modules of each column, top to bottom.
    std::vector<std::vector<TirelModule>> columns() const;
    TirelText* hiddenText() const { return hidden_; }
    QPushButton* settingsButton() const { return settingsButton_; }

private:
    void place();

    TirelDashboardState& state_;
    Hooks hooks_;
    std::vector<TirelModule> modules_;
    std::map<TirelModule, TirelSummaryCard*> cards_;
    int columnCount_ = 1;
    QHBoxLayout* row_;
    QVBoxLayout* left_;
    QVBoxLayout* right_;
    QWidget* rightHost_;
    TirelText* hidden_;
    QPushButton* settingsButton_ = nullptr;
};

} // namespace quarno
