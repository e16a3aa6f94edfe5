#pragma once

namespace quarno {

// Screen coordinates in points with the y axis pointing up, as the pointer reports them.
struct ScreenPoint {
    double x = 0;
    double y = 0;
};

struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double maxX() const { return x + width; }
    double minY() const { return y; }
    double maxY() const { return y + height; }
};

} // namespace quarno
