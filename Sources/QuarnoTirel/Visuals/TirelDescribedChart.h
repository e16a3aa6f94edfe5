#pragma once

#include "QuarnoTirel/Visuals/TirelChartDescriptor.h"

namespace quarno {

// A chart widget that assistive technologies can explore: its descriptor gives the axes,
// the data series and their points (see TirelChartAccessible).
class TirelDescribedChart {
public:
    virtual ~TirelDescribedChart() = default;
    // Built on first request after each change of content.
    virtual const TirelChartDescriptor& chartDescriptor() const = 0;
};

} // namespace quarno
