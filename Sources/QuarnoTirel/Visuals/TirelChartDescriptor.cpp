#include "QuarnoTirel/Visuals/TirelChartDescriptor.h"

#include <QStringList>

namespace quarno {

namespace {

QString describe(const TirelChartDescriptor::Axis& axis, double value) {
    return axis.valueDescription ? axis.valueDescription(value) : QString::number(value);
}

} // namespace

QString TirelChartDescriptor::spokenDescription() const {
    QStringList parts;
    parts << QStringLiteral("%1 from %2 to %3.")
                 .arg(xAxis.title, describe(xAxis, xAxis.lower), describe(xAxis, xAxis.upper));
    parts << QStringLiteral("%1 from %2 to %3.")
                 .arg(yAxis.title, describe(yAxis, yAxis.lower), describe(yAxis, yAxis.upper));
    if (series.empty()) parts << QStringLiteral("No readings.");
    for (const DataSeries& one : series) {
        const QString count =
            one.points.size() == 1 ? QStringLiteral("1 reading") : QStringLiteral("%1 readings").arg(one.points.size());
        QString line = QStringLiteral("%1: %2").arg(one.name, count);
        if (one.points.size() > 1) line += QStringLiteral(", first ") + one.points.front().label;
        if (!one.points.empty()) line += QStringLiteral(", latest ") + one.points.back().label;
        parts << line + u'.';
    }
    return parts.join(u' ');
}

} // namespace quarno
