#include "QuarnoTirel/Shell/TirelAppIcon.h"

#include "QuarnoTirel/TirelProduct.h"

// Resources of a static library must be registered by name, outside any namespace.
static void registerTirelAppIcon() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(TirelAppIcon);
        return true;
    }();
    (void)registered;
}

namespace quarno::TirelAppIcon {

QIcon icon() {
    registerTirelAppIcon();
    return QIcon::fromTheme(TirelProduct::bundleIdentifier, QIcon(QStringLiteral(":/tirel-app/org.quarno.tirel.svg")));
}

} // namespace quarno::TirelAppIcon
