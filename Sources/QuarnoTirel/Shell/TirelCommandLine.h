#pragma once

#include <QString>
#include <QStringList>

namespace quarno {

// What the program is asked to do by its own options. Anything else on the command line is left
// for Qt, whose options (-platform, -display, -style…) still apply to the app.
class TirelCommandLine {
public:
    enum class Request { run, help, version, exportHistory };

    // The arguments after the program's name.
    static Request parse(const QStringList& arguments);
    static Request parse(int argc, char** argv);

    static QString helpText();
    static QString versionText(const QString& shortVersion, const QString& buildNumber);
};

} // namespace quarno
