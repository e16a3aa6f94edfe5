#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace quarno {

class StorageBusyIndicator;
class StorageFileList;
class StorageMapChart;
class StorageMapModel;

// The explorer's view of a scanned folder: the path bar with its breadcrumbs, the chart
// beside the file list, and the error banner. While a projection runs it keeps showing
// the previous one and takes no pointer input.
class StorageMapContent : public QWidget {
    Q_OBJECT
public:
    using CardModifier = std::function<QWidget*(QWidget* content)>;

    StorageMapContent(StorageMapModel* model, std::vector<DynamicColor> colors, const CardModifier& card,
                      QWidget* parent = nullptr);

    void refresh();

    StorageMapChart* chart() const { return chart_; }
    StorageFileList* fileList() const { return fileList_; }
    QToolButton* parentButton() const { return parent_; }
    QList<QToolButton*> crumbs() const { return crumbs_; }
    QLabel* mapCaption() const { return caption_; }
    QLabel* banner() const { return banner_; }
    QWidget* legend() const { return legend_; }
    bool acceptsPointer() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshCrumbs();
    void refreshIcons();
    void refreshLegend();

    StorageMapModel* model_;
    QToolButton* parent_;
    QWidget* crumbRow_;
    QHBoxLayout* crumbLayout_;
    QList<QToolButton*> crumbs_;
    QList<QLabel*> chevrons_;
    std::vector<std::int64_t> crumbIDs_;
    std::int64_t crumbFocus_ = -1;
    StorageBusyIndicator* spinner_;
    StorageMapChart* chart_;
    QLabel* caption_;
    QWidget* legend_;
    StorageFileList* fileList_;
    QLabel* bannerIcon_;
    QLabel* banner_;
    QWidget* bannerRow_;
    QWidget* shield_;
};

} // namespace quarno
