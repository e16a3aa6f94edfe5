/*
 * Collects the screenshot views in a function-local static list, created on first use, so
 * registrations can run during static initialisation in any order.
 */
#include "ScreenshotRegistry.h"

namespace quarno {

namespace {

std::vector<ScreenshotView>& views() {
    static std::vector<ScreenshotView> registered;
    return registered;
}

} // namespace

bool ScreenshotRegistry::add(ScreenshotView view) {
    views().push_back(std::move(view));
    return true;
}

const std::vector<ScreenshotView>& ScreenshotRegistry::all() { return views(); }

} // namespace quarno
