#pragma once

#include "QuarnoTelemetry/QuarnoEvent.h"
#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace quarno {

class TirelDetailPane;
class TirelOverview;
class TirelSummaryCard;
class TirelSwatch;
class TirelText;

// Every module of the monitor in one view. In the dashboard window (not compact) a strip
// of summary cards opens detail columns side by side, kept in the
// "tirelDashboardExpandedModules" setting; in the overlay (compact) a grid of cards opens
// one detail beside or above it. Cards, panes and rows are kept across samples and only
// take new values.
class TirelDashboard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> toggleOverlay;
        std::function<void()> showSettings;
        std::function<void()> analyzeStorage;
        std::function<void(bool)> detailChanged;
        // Where usage events go; the app's usage statistics when unset.
        std::function<void(QuarnoEvent)> track;
    };

    static inline const QString expandedKey = QStringLiteral("tirelDashboardExpandedModules");
    static inline const QString edgeKey = QStringLiteral("tirelEdge");
    static inline const QString orderKey = QStringLiteral("tirelModuleOrder");
    static inline const QString hiddenKey = QStringLiteral("tirelHiddenModules");
    static inline const QString transparencyKey = QStringLiteral("tirelOverlayTransparency");

    TirelDashboard(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility, bool compact,
                   bool overlaySurface, Actions actions, TirelDashboardState::Now now = {}, QWidget* parent = nullptr);
    ~TirelDashboard() override;

    TirelDashboardState& state() { return *state_; }
    bool compact() const { return compact_; }

    std::vector<TirelModule> visible() const;
    std::vector<TirelModule> expanded() const;
    bool isExpanded(TirelModule module) const;
    void toggleDetails(TirelModule module);
    std::optional<TirelModule> selected() const { return selected_; }
    double cardOpacity() const;

    // Parts, for tests and screenshots.
    TirelText* statusText() const { return statusText_; }
    QComboBox* historyPicker() const { return history_; }
    std::vector<TirelSummaryCard*> cards() const;
    std::vector<TirelDetailPane*> panes() const;
    QScrollArea* columnsArea() const { return columnsArea_; }
    QScrollArea* stripArea() const { return stripArea_; }
    QWidget* emptyState() const { return emptyState_; }
    QWidget* detailsBlock() const { return detailsBlock_; }
    // True when the compact layout puts the detail beside the overview.
    bool isWide() const { return wide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildStatusRow();
    QWidget* buildFooter();
    void buildWindowArea(QVBoxLayout* stack);
    void buildCompactArea(QVBoxLayout* stack);
    void settingChanged(const QString& key);
    void refreshStatus();
    void visibleChanged();
    void reconcileStrip();
    void fitStripHeight();
    void reconcileColumns(bool scrollToNew);
    void layoutColumns();
    void setSelected(std::optional<TirelModule> module);
    void relayoutCompact();
    void track(std::optional<TirelModule> module);
    void refreshIcons();
    QString stored(const QString& key, const QString& fallback) const;

    TirelModel& model_;
    SettingsStore& settings_;
    AccessibilitySettings& accessibility_;
    mutable std::optional<std::vector<TirelModule>> openColumns_;
    bool compact_;
    bool overlaySurface_;
    Actions actions_;
    std::unique_ptr<TirelDashboardState> state_;
    std::vector<TirelModule> lastVisible_;
    std::optional<TirelModule> selected_;

    QWidget* content_ = nullptr;
    TirelText* statusText_ = nullptr;
    TirelSwatch* statusDot_ = nullptr;
    QComboBox* history_ = nullptr;
    std::vector<std::pair<QToolButton*, QString>> toolButtons_;

    // Window mode.
    QScrollArea* stripArea_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
    TirelText* stripEmpty_ = nullptr;
    std::map<TirelModule, TirelSummaryCard*> stripCards_;
    QWidget* emptyState_ = nullptr;
    QScrollArea* columnsArea_ = nullptr;
    QHBoxLayout* columns_ = nullptr;
    std::vector<std::pair<TirelModule, QScrollArea*>> columnAreas_;

    // Compact mode.
    QVBoxLayout* compactHost_ = nullptr;
    QWidget* compactArea_ = nullptr;
    TirelOverview* overview_ = nullptr;
    TirelDetailPane* detail_ = nullptr;
    QWidget* detailsBlock_ = nullptr;
    bool wide_ = false;
};

} // namespace quarno
