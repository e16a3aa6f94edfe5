#pragma once

#include <QWidget>

namespace quarno {

// One CPU cluster: its name, "<p> physical · <l> logical", and a cell per physical core
// (at most 256) in columns at least 14 wide that wrap onto more rows when narrow.
class TirelCoreInventory : public QWidget {
    Q_OBJECT
public:
    TirelCoreInventory(QString name, int physical, int logical, QWidget* parent = nullptr);

    void setCluster(QString name, int physical, int logical);
    QString countsText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    int physical_ = 0;
    int logical_ = 0;
};

} // namespace quarno
