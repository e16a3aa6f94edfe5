#pragma once

#include "QuarnoTirel/Sections/AppDirectory.h"

#include <QIcon>
#include <QString>

#include <optional>
#include <vector>

namespace quarno {

// One of the family's other apps as found on this computer. Its bundle identifier is the
// desktop file id (without ".desktop"); `url` is the path of a checked desktop entry.
struct QuarnoLocalApp {
    QString id;
    QString name;
    QString symbol;
    std::optional<QString> url;
    bool running = false;
    QIcon icon;

    // The family's other apps in display order, none found yet.
    static const std::vector<QuarnoLocalApp>& catalog();

    // Each catalog entry with what the folders and the running processes say of it: an
    // app runs when a process runs its entry's program; `url` is set only when the entry
    // exists, parses, is an application and has the expected id.
    static std::vector<QuarnoLocalApp> discover(const std::vector<QuarnoLocalApp>& catalog,
                                                const AppDirectory& directory,
                                                const std::vector<AppDirectory::Process>& processes);

    // "Running", "Installed" or "Not found".
    QString state() const;
};

} // namespace quarno
