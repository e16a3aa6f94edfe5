/*
 * Combines the fixed list of family apps with what is found on this computer. catalog builds the
 * list once from the product table, and discover copies each of its entries and fills in the copy,
 * so the shared list stays unchanged. The result keeps the catalog's order and length, with apps
 * that were not found included. state turns the outcome into the text shown.
 */
#include "QuarnoTirel/Sections/QuarnoLocalApp.h"

#include <QCoreApplication>

#include "QuarnoUI/AppTheme.h"

namespace quarno {

const std::vector<QuarnoLocalApp>& QuarnoLocalApp::catalog() {
    static const std::vector<QuarnoLocalApp> apps = [] {
        std::vector<QuarnoLocalApp> list;
        for (AppTheme::Product product : AppTheme::allProducts) {
            // The app this view belongs to is not one of the others.
            if (product == AppTheme::Product::tirel) continue;
            QString title = AppTheme::rawValue(product);
            // Turns a raw name such as "abc" into "Abc".
            title[0] = title[0].toUpper();
            list.push_back({AppTheme::bundleIdentifier(product), title, QStringLiteral("square.3.layers.3d"),
                            std::nullopt, false, QIcon()});
        }
        return list;
    }();
    return apps;
}

std::vector<QuarnoLocalApp> QuarnoLocalApp::discover(const std::vector<QuarnoLocalApp>& catalog,
                                                     const AppDirectory& directory,
                                                     const std::vector<AppDirectory::Process>& processes) {
    std::vector<QuarnoLocalApp> found;
    for (const QuarnoLocalApp& entry : catalog) {
        QuarnoLocalApp app = entry;
        const std::optional<DesktopEntry> desktop = directory.find(entry.id);
        if (desktop) {
            // Without a desktop entry there is no program to compare with, so such an app is never
            // reported as running.
            app.running = std::any_of(processes.begin(), processes.end(), [&](const AppDirectory::Process& p) {
                return desktop->runs(p.executableName, p.processName);
            });
            if (desktop->isApplication() && desktop->id == entry.id) app.url = desktop->path;
            app.icon = directory.icon(*desktop);
        }
        found.push_back(std::move(app));
    }
    return found;
}

QString QuarnoLocalApp::state() const {
    // Running comes first, since an app can run although its entry is hidden and gives no url.
    if (running) return QCoreApplication::translate("QuarnoLocalApp", "Running");
    if (url) return QCoreApplication::translate("QuarnoLocalApp", "Installed");
    return QCoreApplication::translate("QuarnoLocalApp", "Not found");
}

} // namespace quarno
