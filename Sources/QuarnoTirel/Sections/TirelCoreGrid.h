#pragma once

#include <QWidget>

#include <optional>
#include <vector>

namespace quarno {

class TirelCoreCell;

// One cell per logical core ("Core n", its share, a bar) in as many columns of at least
// 58 points (or the widest cell's text) as fit, 8 apart, rows 10 apart. Cells are kept by
// index between samples.
class TirelCoreGrid : public QWidget {
    Q_OBJECT
public:
    explicit TirelCoreGrid(QWidget* parent = nullptr);

    void setValues(const std::vector<std::optional<double>>& values);
    int count() const { return static_cast<int>(cells_.size()); }
    QWidget* cell(int index) const;
    static int columns(int width, int cellWidth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int cellHeight() const;
    int columns(int width) const { return columns(width, cellWidth_); }

    int cellWidth_ = 0;

    std::vector<TirelCoreCell*> cells_;
};

} // namespace quarno
