#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <functional>
#include <vector>

namespace quarno {

class TirelDashboardChart;
class TirelCompositionBar;
class TirelDetailRow;
class TirelLegend;
class TirelDashboardState;
class TirelMeter;
class TirelProcessFailureNote;
class TirelProcessRowMenu;
class TirelSymbol;
class TirelText;

// What a compact card shows of its module: a title row with the open/closed chevron, the
// headline (most modules) and the module's live measurements. Every label is built once
// and takes new values in place at each sample.
class TirelCardBody : public QWidget {
    Q_OBJECT
public:
    TirelCardBody(TirelDashboardState& state, TirelModule module, std::function<bool()> isExpanded,
                  QWidget* parent = nullptr);

    void refresh();
    TirelModule module() const { return module_; }
    // The texts the card shows, top to bottom, for tests and screenshots.
    QStringList texts() const;
    // The process menu of the card's row `index` (processes card only).
    TirelProcessRowMenu* processMenu(std::size_t index) const;

    static QString localZoneLabel();
    // The local zone's city for a card that names it (the clocks card); empty for the others,
    // which so skip its lookup on every sample.
    static QString localZoneLabel(TirelModule module);
    // The wall-clock time in the locale's 12- or 24-hour style, without seconds.
    static QString localTime(const QDateTime& now, const QLocale& locale = QLocale());

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void fitHeadline();
    void addProcessRows();

    TirelDashboardState& state_;
    TirelModule module_;
    std::function<bool()> isExpanded_;
    TirelSymbol* chevron_ = nullptr;
    TirelText* value_ = nullptr;
    TirelText* suffix_ = nullptr;
    QString headline_;
    std::vector<TirelLegend*> legends_;
    std::vector<TirelDetailRow*> details_;
    std::vector<TirelText*> notes_;
    TirelMeter* meter_ = nullptr;
    TirelCompositionBar* composition_ = nullptr;
    QWidget* capacity_ = nullptr;
    struct ProcessRow {
        QWidget* row;
        TirelText* name;
        TirelText* cpu;
        TirelText* memory;
        TirelProcessRowMenu* menu;
    };
    std::vector<ProcessRow> processRows_;
    TirelProcessFailureNote* processFailure_ = nullptr;
};

} // namespace quarno
