#pragma once

#include <QDateTime>

namespace quarno {

// One reading of a history chart. Points of one run are consecutive valid samples and are
// drawn as one connected line.
struct TirelHistoryPoint {
    int id = 0;
    QDateTime date;
    double value = 0;
    int run = 0;
};

} // namespace quarno
