#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace quarno {

// A Wi-Fi interface's signal and noise levels on a fixed −130…0 dBm bar, with the
// margin between them shaded.
class TirelRadioRange : public QWidget {
    Q_OBJECT
public:
    TirelRadioRange(std::optional<int> signal, std::optional<int> noise, DynamicColor color, QWidget* parent = nullptr);

    void setLevels(std::optional<int> signal, std::optional<int> noise);
    // "Signal -60 dBm", "Noise —".
    QString signalText() const;
    QString noiseText() const;

    static constexpr int barHeight = 20;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<int> signal_;
    std::optional<int> noise_;
    DynamicColor color_;
};

} // namespace quarno
