#pragma once

#include "QuarnoTirel/Visuals/TirelPaintCache.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"
#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <array>
#include <optional>
#include <utility>

namespace quarno {

// A labelled value on a raised rounded tile; the title and the value wrap rather than being cut.
class TirelMetricTile : public QWidget {
    Q_OBJECT
public:
    // Without a colour the value is drawn in the primary ink.
    TirelMetricTile(QString title, QString value, std::optional<DynamicColor> color = std::nullopt,
                    QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const { return title_; }
    QString value() const { return value_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateAccessibility();
    QSize naturalHint() const;
    int valueHeight(int width) const;
    int titleHeight(int width) const;

    // The size hint the layout was last given; empty while it is to ask again.
    mutable QSize reported_;
    // One-line widths of the title and the value, measured once per text and font.
    mutable int titleAdvance_ = -1;
    mutable int valueAdvance_ = -1;
    QString title_;
    QString value_;
    std::optional<DynamicColor> color_;
    // A wrapped text's height for the last few widths asked: layouts ask many times, for the
    // width they give, the hint's width and the smallest.
    struct Heights {
        std::array<std::pair<int, int>, 3> known{};
        std::size_t next = 0;
        template <typename Measure>
        int at(int width, Measure measure) {
            for (const auto& [w, height] : known)
                if (w == width) return height;
            const int height = measure(width);
            known[next] = {width, height};
            next = (next + 1) % known.size();
            return height;
        }
    };
    mutable Heights measured_;
    mutable Heights titleMeasured_;
    TirelPaintCache surface_;
    // The title and the value while each fits on one line: one layout each, kept between paints.
    TirelTextLayouts lines_{4};
};

} // namespace quarno
