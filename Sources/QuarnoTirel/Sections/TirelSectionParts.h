#pragma once

#include "QuarnoTirel/Views/TirelHistorySeries.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoUI/DynamicColor.h"

#include <QBoxLayout>
#include <QWidget>

#include <initializer_list>

namespace quarno {

class TirelProcessIcon;
class TirelText;

// Small building blocks the sections share.
namespace TirelSectionParts {

// A vertical stack of the section's items, without margins.
QVBoxLayout* stack(QWidget* owner, int spacing);
// A widget holding the given widgets in a column or a row.
QWidget* column(std::initializer_list<QWidget*> widgets, int spacing);
QWidget* row(std::initializer_list<QWidget*> widgets, int spacing);
// A thin horizontal rule.
QWidget* divider();
// A secondary plain-text note that wraps.
TirelText* note(const QString& text);
// A label with a symbol before it, semibold: an interface, a volume, a device.
QWidget* symbolLabel(const QString& symbol, const QString& text, TirelText** textOut = nullptr);

// A process row's head: its icon and its name on one line (the name is `*nameOut`, the
// icon `*iconOut`). The row's menu fills the name.
QHBoxLayout* processHeader(int pid, TirelText** nameOut, TirelProcessIcon** iconOut = nullptr);

// An empty rate chart with its final titles and colours, so later contents only update it.
TirelRateHistory* rateChart(QString titleA, QString titleB, TirelRateHistory::Style style);
// Two rate series of the window in the read/write colours, with the latest values.
using RateValue = std::function<std::optional<double>(const TirelSnapshot&)>;
TirelRateHistory::Content ratePair(const TirelHistoryWindow& window, QString titleA, QString titleB,
                                   const RateValue& first, const RateValue& second, std::optional<double> currentA,
                                   std::optional<double> currentB, TirelRateHistory::Style style);

} // namespace TirelSectionParts

} // namespace quarno
