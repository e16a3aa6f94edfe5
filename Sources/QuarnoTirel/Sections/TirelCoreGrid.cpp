/*
 * Arranges one small load cell per logical core in equal columns that follow the available width.
 * setValues matches the number of cells to the samples and updates them; when the count changes it
 * also measures the column width again and lays the cells out anew. The size functions and place()
 * share the same column and height calculations, so the height promised to the parent layout
 * matches what is drawn.
 */
#include "QuarnoTirel/Sections/TirelCoreGrid.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include <QCoreApplication>

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <algorithm>

namespace quarno {

namespace {
constexpr int minimumCellWidth = 58;
// Used in the column count, the size hint and the placement alike; the three must agree or cells
// would overflow the width.
constexpr int columnGap = 8;
constexpr int rowGap = 10;
} // namespace

class TirelCoreCell : public QWidget {
public:
    // The index counts from zero and the title from one, so index 0 reads "Core 1".
    explicit TirelCoreCell(int index)
        : title_(QCoreApplication::translate("quarno::TirelCoreGrid", "Core %1").arg(index + 1)) {
        auto* stack = TirelSectionParts::stack(this, 4);
        titleText_ = new TirelText(title_, TirelPalette::secondary(), TirelFonts::system(12));
        stack->addWidget(titleText_);
        value_ = new TirelText(TirelTexts::dash(), TirelPalette::primary(), TirelFonts::system(13, QFont::DemiBold));
        // Left in its cell, the figure may take the room of the widest without showing it.
        value_->setFigure(true, TirelTexts::percent1(100.0));
        stack->addWidget(value_, 0, Qt::AlignLeft);
        meter_ = new TirelMeter(std::nullopt, 100, TirelPalette::cpu(), 6);
        stack->addWidget(meter_);
        setAccessibleName(title_);
    }

    void setValue(std::optional<double> value) {
        const QString text = TirelTexts::percent1(value);
        value_->setTextIfChanged(text);
        meter_->setValue(value, 100);
        TirelAccessibleText::setName(
            this,
            QCoreApplication::translate("quarno::TirelCoreGrid", "%1, %2", "a core and its load").arg(title_, text));
    }

    // The width the title needs, whatever the language.
    int titleWidth() const { return titleText_->sizeHint().width(); }

private:
    QString title_;
    TirelText* titleText_;
    TirelText* value_;
    TirelMeter* meter_;
};

TirelCoreGrid::TirelCoreGrid(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Cells are added and removed only at the end, so cell i keeps standing for core i and its title
// never needs changing. An empty list removes them all.
void TirelCoreGrid::setValues(const std::vector<std::optional<double>>& values) {
    const bool resized = values.size() != cells_.size();
    while (cells_.size() > values.size()) {
        delete cells_.back();
        cells_.pop_back();
    }
    while (cells_.size() < values.size()) {
        auto* cell = new TirelCoreCell(static_cast<int>(cells_.size()));
        cell->setParent(this);
        // Setting a parent leaves a widget hidden, so a cell added to a grid already on screen
        // would not appear without this.
        cell->show();
        cells_.push_back(cell);
    }
    for (std::size_t i = 0; i < values.size(); ++i) cells_[i]->setValue(values[i]);
    if (resized) {
        // The longest title ("Core 128" in a longer language) sets every column's width.
        cellWidth_ = minimumCellWidth;
        for (const TirelCoreCell* cell : cells_) cellWidth_ = std::max(cellWidth_, cell->titleWidth());
        // The parent layout is told of the new size, but it may leave this widget's size as it is,
        // and then no resize event would come. Placing the cells directly covers that case.
        updateGeometry();
        place();
    }
}

QWidget* TirelCoreGrid::cell(int index) const {
    return index >= 0 && index < count() ? cells_[static_cast<std::size_t>(index)] : nullptr;
}

// The extra gap added to the width makes up for the last column having none after it. At 256 wide
// with 58-wide cells this is 264 / 66 = 4 columns, which fill the width exactly. A cell width
// still at 0 counts as 58, and the result is at least 1.
int TirelCoreGrid::columns(int width, int cellWidth) {
    return std::max(1, (width + columnGap) / (std::max(cellWidth, minimumCellWidth) + columnGap));
}

int TirelCoreGrid::cellHeight() const { return cells_.empty() ? 0 : cells_.front()->sizeHint().height(); }

// Rounds the row count up: 10 cells in 4 columns give (10 + 3) / 4 = 3 rows, with two gaps between
// them.
int TirelCoreGrid::heightForWidth(int width) const {
    if (cells_.empty()) return 0;
    const int rows = (count() + columns(width) - 1) / columns(width);
    return rows * cellHeight() + (rows - 1) * rowGap;
}

QSize TirelCoreGrid::sizeHint() const {
    const int cell = std::max(cellWidth_, minimumCellWidth);
    return {cell * 4 + columnGap * 3, heightForWidth(cell * 4 + columnGap * 3)};
}
QSize TirelCoreGrid::minimumSizeHint() const {
    return {std::max(cellWidth_, minimumCellWidth), cells_.empty() ? 0 : cellHeight()};
}

void TirelCoreGrid::resizeEvent(QResizeEvent*) { place(); }

// Stretches the columns to share the width. At 300 wide with the minimum cell width, 4 columns get
// (300 - 24) / 4 = 69 each, and cell 5 lands in row 1, column 1, at x = 77. A remainder from the
// division stays free at the right edge.
void TirelCoreGrid::place() {
    if (cells_.empty()) return;
    const int cols = columns(width());
    const int cellWidth = std::max(1, (width() - (cols - 1) * columnGap) / cols);
    const int h = cellHeight();
    for (int i = 0; i < count(); ++i) {
        const int r = i / cols;
        const int c = i % cols;
        cells_[static_cast<std::size_t>(i)]->setGeometry(c * (cellWidth + columnGap), r * (h + rowGap), cellWidth, h);
    }
}

} // namespace quarno
