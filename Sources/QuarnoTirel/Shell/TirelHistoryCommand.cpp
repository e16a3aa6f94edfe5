/*
 * Handles the command line's request to export the recorded history as CSV. It checks the
 * arguments first, then reads the rows from the file and writes them to the given stream, with
 * messages kept on the separate error stream so they cannot mix with the data. The result is 0 on
 * success, 1 when reading or writing fails, 2 for wrong arguments, and empty when no export was
 * asked for.
 */
#include "QuarnoTirel/Shell/TirelHistoryCommand.h"

#include "QuarnoTirelStore/TirelHistoryDatabase.h"
#include "QuarnoTirelStore/TirelHistoryExport.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <locale>

namespace quarno::TirelHistoryCommand {

namespace {

// The messages go to a terminal in the user's language and encoding.
std::string message(const char* text) {
    return QCoreApplication::translate("TirelHistoryCommand", text).toLocal8Bit().toStdString();
}

} // namespace

std::optional<int> run(const std::vector<std::string>& arguments, const std::string& file, std::ostream& out,
                       std::ostream& errors) {
    if (std::find(arguments.begin(), arguments.end(), "--export-history") == arguments.end()) return std::nullopt;
    std::optional<std::int64_t> since;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--export-history") continue;
        // The value is consumed together with its option. A trailing --since without a value fails
        // this test and falls through to the usage message; if the option is repeated, the last
        // span counts.
        if (argument == "--since" && index + 1 < arguments.size()) {
            since = TirelHistoryExport::duration(arguments[++index]);
            if (!since) {
                errors << message(QT_TRANSLATE_NOOP("TirelHistoryCommand",
                                                    "quarno-tirel: --since takes a span such as 90m, 24h or 7d\n"));
                return 2;
            }
            continue;
        }
        errors << message(
            QT_TRANSLATE_NOOP("TirelHistoryCommand", "quarno-tirel: --export-history takes only --since SPAN\n"));
        return 2;
    }
    const std::int64_t now =
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<TirelHistoryRow> rows;
    std::error_code missing;
    // The error_code overload does not throw. With no history file the rows stay empty and the
    // export still goes ahead.
    if (std::filesystem::exists(file, missing)) {
        auto database = TirelHistoryDatabase::openForReading(file);
        if (!database) {
            errors << QCoreApplication::translate("TirelHistoryCommand",
                                                  "quarno-tirel: the history file %1 cannot be read\n")
                          .arg(QString::fromLocal8Bit(file))
                          .toLocal8Bit()
                          .toStdString();
            return 1;
        }
        // The minute being gathered is not in the file yet; rows up to now are.
        rows = database->rows(since ? now - *since : 0, now + 1);
    }
    // A user locale could put grouping marks or decimal commas into the numbers, which would break
    // the CSV columns.
    out.imbue(std::locale::classic());
    TirelHistoryExport::writeCSV(out, rows);
    // Buffered output may fail only when flushed, so the stream is tested after this and not
    // before.
    out.flush();
    if (!out) {
        errors << message(QT_TRANSLATE_NOOP("TirelHistoryCommand", "quarno-tirel: the history could not be written\n"));
        return 1;
    }
    return 0;
}

} // namespace quarno::TirelHistoryCommand
