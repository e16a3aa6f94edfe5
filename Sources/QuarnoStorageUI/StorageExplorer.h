#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace quarno {

class ElidedLabel;
class StorageMapContent;
class StorageMapModel;
class StoragePopover;
class StorageSegmentedControl;

// The whole content of the disk-map window: a header with the folder's name, the size
// measure and the tool buttons; the scan's progress, the map and list, a preparing
// indicator or an empty state; and a footer with the scan's time, its limitations and
// the focus folder's total. It reads one model and calls its operations; the app gives
// it the look of its tool buttons and of the file list's card.
class StorageExplorer : public QWidget {
    Q_OBJECT
public:
    // Styles one of the header's tool buttons (an icon, or an icon with a text); it may
    // read the button's enabled state whenever it paints.
    using ToolStyle = std::function<void(QAbstractButton* button)>;
    // Wraps the file-list pane in the app's card surface and returns the wrapper.
    using CardModifier = std::function<QWidget*(QWidget* content)>;

    enum class State { scanning, content, preparing, empty };

    // An empty `colors` draws everything in `accent`.
    StorageExplorer(StorageMapModel* model, QString product, DynamicColor accent, std::vector<DynamicColor> colors,
                    ToolStyle tool = {}, CardModifier card = {}, QWidget* parent = nullptr);
    ~StorageExplorer() override;

    State state() const;
    const std::vector<DynamicColor>& colors() const { return colors_; }

    // Parts read by tests and the screenshot tool.
    ElidedLabel* subtitle() const { return subtitle_; }
    StorageSegmentedControl* metricPicker() const { return metric_; }
    QToolButton* scanAgainButton() const { return scanAgain_; }
    QToolButton* chooseButton() const { return choose_; }
    QToolButton* helpButton() const { return help_; }
    QToolButton* scanFilesButton() const { return scanFiles_; }
    QAction* openScanAction() const { return openScan_; }
    QAction* exportScanAction() const { return exportScan_; }
    QLabel* scanTitle() const { return scanTitle_; }
    QLabel* scanProgress() const { return scanProgress_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* emptyTitle() const { return emptyTitle_; }
    QLabel* emptyDescription() const { return emptyDescription_; }
    StorageMapContent* content() const { return content_; }
    QLabel* finishTime() const { return finished_; }
    QToolButton* issuesButton() const { return issues_; }
    QLabel* total() const { return total_; }
    StoragePopover* helpPopover() const { return helpPopover_; }
    StoragePopover* issuesPopover() const { return issuesPopover_; }
    bool showHelp() const { return showHelp_; }
    bool showIssues() const { return showIssues_; }

    QSize sizeHint() const override { return {960, 640}; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeHeader(const ToolStyle& tool);
    QWidget* makeScanning();
    QWidget* makePreparing();
    QWidget* makeEmpty();
    QWidget* makeFooter();
    void refresh();
    void refreshLook();
    void cancelScan();
    void toggleHelp();
    void toggleIssues();

    StorageMapModel* model_;
    QString product_;
    DynamicColor accent_;
    std::vector<DynamicColor> colors_;
    bool showHelp_ = false;
    bool showIssues_ = false;

    QLabel* headerIcon_ = nullptr;
    ElidedLabel* subtitle_ = nullptr;
    StorageSegmentedControl* metric_ = nullptr;
    QToolButton* scanAgain_ = nullptr;
    QToolButton* choose_ = nullptr;
    QToolButton* help_ = nullptr;
    QToolButton* scanFiles_ = nullptr;
    QAction* openScan_ = nullptr;
    QAction* exportScan_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* scanning_ = nullptr;
    QLabel* scanTitle_ = nullptr;
    QLabel* scanProgress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    StorageMapContent* content_ = nullptr;
    QWidget* preparing_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyIcon_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyDescription_ = nullptr;
    QPushButton* emptyChoose_ = nullptr;
    QLabel* readOnlyIcon_ = nullptr;
    QLabel* finished_ = nullptr;
    QToolButton* issues_ = nullptr;
    QLabel* total_ = nullptr;
    StoragePopover* helpPopover_ = nullptr;
    StoragePopover* issuesPopover_ = nullptr;
};

} // namespace quarno
