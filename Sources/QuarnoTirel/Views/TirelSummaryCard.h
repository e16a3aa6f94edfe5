#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirel/Views/TirelActionButton.h"

#include <functional>

namespace quarno {

class TirelCardBody;
class TirelCardSurface;
class TirelDashboardState;
class TirelSymbol;
class TirelText;

// A module's summary card, a button that opens or closes the module's details. The strip
// style (the dashboard window) is 190 wide with the headline and caption; the compact
// style (the overlay) fills its column with the module's live measurements.
class TirelSummaryCard : public TirelActionButton {
    Q_OBJECT
public:
    enum class Style { strip, compact };

    TirelSummaryCard(TirelDashboardState& state, TirelModule module, Style style, std::function<bool()> isExpanded,
                     std::function<void()> toggle, double opacity, QWidget* parent = nullptr);

    TirelModule module() const { return module_; }
    void refresh();
    // The compact card's surface opacity; strip cards stay opaque.
    void setOpacity(double opacity);
    QString headline() const;
    QString caption() const;
    // What assistive technologies hear besides the name: the spoken summary (compact
    // cards only) and the hint.
    QString spokenValue() const { return spokenValue_; }
    QString hint() const { return hint_; }

    static constexpr int stripWidth = 190;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeadline(const QString& value);

    TirelDashboardState& state_;
    TirelModule module_;
    Style style_;
    std::function<bool()> isExpanded_;
    TirelCardSurface* surface_;
    TirelSymbol* sign_ = nullptr;
    TirelText* headline_ = nullptr;
    TirelText* caption_ = nullptr;
    QWidget* capsule_ = nullptr;
    TirelCardBody* body_ = nullptr;
    // The texts the strip card last fitted, so an unchanged one is not measured again.
    QString fitted_;
    // The shape (digits as 0) whose figures all fit the headline at full size.
    QString fittingShape_;
    QString captioned_;
    QString spokenValue_;
    QString hint_;
};

} // namespace quarno
