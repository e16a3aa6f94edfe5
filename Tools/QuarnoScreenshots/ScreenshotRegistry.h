#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace quarno {

// One view the screenshot tool can render: a fresh widget filled with fixture data.
struct ScreenshotView {
    enum class Kind {
        section, // placed on the window canvas, with margins
        window,  // shown as it is
    };
    QString name;
    QSize size;
    Kind kind = Kind::section;
    std::function<QWidget*()> make;
};

class ScreenshotRegistry {
public:
    static bool add(ScreenshotView view);
    static const std::vector<ScreenshotView>& all();
};

} // namespace quarno

#define QUARNO_SCREENSHOT_CONCAT2(a, b) a##b
#define QUARNO_SCREENSHOT_CONCAT(a, b) QUARNO_SCREENSHOT_CONCAT2(a, b)
// Registers a view at start-up: QUARNO_SCREENSHOT({"name", QSize(w, h), Kind::section, [] { ... }});
#define QUARNO_SCREENSHOT(...)                                               \
    static const bool QUARNO_SCREENSHOT_CONCAT(quarnoScreenshot, __LINE__) = \
        ::quarno::ScreenshotRegistry::add(__VA_ARGS__)
