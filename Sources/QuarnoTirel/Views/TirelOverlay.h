#pragma once

#include "QuarnoTirel/Views/TirelDashboard.h"

#include <QWidget>

#include <functional>

namespace quarno {

class TirelActionButton;
class TirelOverlayBackdrop;

// The overlay panel's content: the product title with four buttons (open the dashboard,
// settings, pin, close) over the compact dashboard, on the see-through backdrop. In a
// composited window the rounded panel and its soft shadow are drawn antialiased on a
// transparent ground; without a compositor the backdrop is solid and a window mask cuts
// the rounded shape.
class TirelOverlay : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> close;
        std::function<void()> openDashboard;
        std::function<void()> openSettings;
        std::function<void(bool)> detailChanged;
        std::function<void(QuarnoEvent)> track;
    };

    TirelOverlay(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility, Actions actions,
                 TirelDashboardState::Now now = {}, QWidget* parent = nullptr);

    TirelDashboard* dashboard() const { return dashboard_; }
    TirelActionButton* pinButton() const { return pin_; }
    TirelOverlayBackdrop* backdrop() const { return backdrop_; }

    void setComposited(bool composited);
    bool isComposited() const { return composited_; }

    static constexpr int cornerRadius = 20;
    static constexpr int shadowMargin = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshPin();
    void applyShape();

    TirelModel& model_;
    QWidget* frame_;
    TirelOverlayBackdrop* backdrop_;
    TirelDashboard* dashboard_;
    TirelActionButton* pin_;
    class TirelSymbol* pinSymbol_;
    bool composited_ = true;
};

} // namespace quarno
