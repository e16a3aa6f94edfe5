/*
 * Works out from the arguments what the program should do and supplies the help and version texts.
 * The argc/argv overload converts its input and leaves the decision to the list overload. Nothing
 * is printed here and no exit happens; the caller acts on the request and writes the text.
 */
#include "QuarnoTirel/Shell/TirelCommandLine.h"

#include "QuarnoTirel/TirelProduct.h"

#include <QCoreApplication>

namespace quarno {

// Arguments it doesn't know are passed over without an error, which leaves Qt's options and the
// --since span to other code. With "--export-history --help" the result is the export, as it comes
// first.
TirelCommandLine::Request TirelCommandLine::parse(const QStringList& arguments) {
    // The first of our options wins; "--" ends the options as everywhere else.
    for (const QString& argument : arguments) {
        // After "--" nothing counts as an option, so "-- --help" runs the app.
        if (argument == QLatin1String("--")) break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return Request::help;
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) return Request::version;
        if (argument == QLatin1String("--export-history")) return Request::exportHistory;
    }
    return Request::run;
}

TirelCommandLine::Request TirelCommandLine::parse(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program name. The bytes are decoded in the system's local encoding.
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}

// The adjacent literals form a single source text for translation, so a change to any line of it
// leaves existing translations unmatched until they are updated.
QString TirelCommandLine::helpText() {
    return QCoreApplication::translate("TirelCommandLine",
                                       "Usage: quarno-tirel [OPTION]\n"
                                       "       quarno-tirel --export-history [--since SPAN] > history.csv\n"
                                       "\n"
                                       "%1 is a system monitor in the system tray: live readings of the\n"
                                       "machine, a dashboard window, a slide-in overlay and a disk map. Started while\n"
                                       "it already runs, it brings the running copy's dashboard forward.\n"
                                       "\n"
                                       "Options:\n"
                                       "  -h, --help       Show this help and exit.\n"
                                       "  -v, --version    Show the version and exit.\n"
                                       "  --export-history [--since SPAN]\n"
                                       "                   Write the history kept on this computer as CSV to\n"
                                       "                   standard output and exit: one row per minute, or per\n"
                                       "                   15 minutes where only those are kept. SPAN such as\n"
                                       "                   90m, 24h or 7d; everything kept without it.\n"
                                       "\n"
                                       "Qt's own options, such as -platform, are passed on to Qt.\n"
                                       "The manual page (man quarno-tirel) names the files the app keeps.\n")
        .arg(TirelProduct::name);
}

QString TirelCommandLine::versionText(const QString& shortVersion, const QString& buildNumber) {
    // Without a version the build number is left out even when one is given.
    if (shortVersion.isEmpty())
        return QCoreApplication::translate("TirelCommandLine", "%1 (version unknown)\n").arg(TirelProduct::name);
    // This form holds no words, so it isn't translated: "1.2" with no build gives the product name
    // and 1.2, while build "34" adds "(build 34)".
    if (buildNumber.isEmpty()) return QStringLiteral("%1 %2\n").arg(TirelProduct::name, shortVersion);
    //: %1 the product name, %2 its version, %3 the build number
    return QCoreApplication::translate("TirelCommandLine", "%1 %2 (build %3)\n")
        .arg(TirelProduct::name, shortVersion, buildNumber);
}

} // namespace quarno
