/*
 * Ties each module to its stored id, title and symbol through one table, and turns the stored
 * order and hidden lists into the modules to show. Stored text is treated as a wish: unknown ids
 * are skipped and modules it leaves out are added, so old or damaged settings still give a usable
 * list.
 */
#include "QuarnoTirel/Shell/TirelModule.h"

#include "QuarnoTirelCore/IdList.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <set>
#include <string>

namespace quarno {

namespace {

struct ModuleRow {
    std::string_view raw;
    const char* title;
    const char* symbol;
};

// Rows are found by the enum's numeric value, so they must stand in the enum's order. The ids in
// the first column are what settings hold, so changing one orphans stored choices. Titles are only
// marked for translation here and translated on each call, in the same context.
constexpr std::array<ModuleRow, 9> rows = {{
    {"cpu", QT_TRANSLATE_NOOP("TirelModule", "CPU"), "cpu"},
    {"memory", QT_TRANSLATE_NOOP("TirelModule", "Memory"), "memorychip"},
    {"network", QT_TRANSLATE_NOOP("TirelModule", "Network"), "arrow.up.arrow.down"},
    {"disk", QT_TRANSLATE_NOOP("TirelModule", "Startup disk"), "internaldrive"},
    {"processes", QT_TRANSLATE_NOOP("TirelModule", "Processes"), "list.bullet.rectangle"},
    {"battery", QT_TRANSLATE_NOOP("TirelModule", "Battery & power"), "battery.100percent"},
    {"clocks", QT_TRANSLATE_NOOP("TirelModule", "Clocks"), "clock"},
    {"gpu", QT_TRANSLATE_NOOP("TirelModule", "GPU"), "square.3.layers.3d"},
    {"quarno", QT_TRANSLATE_NOOP("TirelModule", "Quarno apps"), "square.grid.2x2"},
}};

// The index is not range checked, so the value must lie between 0 and 8.
const ModuleRow& row(TirelModule module) { return rows[static_cast<std::size_t>(module)]; }

} // namespace

std::string_view rawValue(TirelModule module) { return row(module).raw; }
QString title(TirelModule module) { return QCoreApplication::translate("TirelModule", row(module).title); }
QString symbol(TirelModule module) { return QString::fromUtf8(row(module).symbol); }

// The match is exact, including case: "cpu" is found, "CPU" gives nullopt.
template <>
std::optional<TirelModule> fromRaw<TirelModule>(std::string_view raw) {
    for (TirelModule module : allTirelModules)
        if (rawValue(module) == raw) return module;
    return std::nullopt;
}

namespace TirelModules {

const QString& defaultOrder() {
    static const QString order = [] {
        QStringList ids;
        for (TirelModule module : allTirelModules)
            ids << QString::fromUtf8(rawValue(module).data(), static_cast<qsizetype>(rawValue(module).size()));
        return ids.join(QLatin1Char(','));
    }();
    return order;
}

// Returns every module in allTirelModules once. Pieces gpu, cpu, gpu, xyz give gpu, cpu and then
// the remaining modules in their default order; empty text gives the default order.
std::vector<TirelModule> ordered(const QString& stored) {
    // The pieces are views, so this string has to outlive the loop.
    const std::string text = stored.toStdString();
    std::vector<TirelModule> result;
    for (std::string_view piece : IdList::split(text)) {
        auto module = fromRaw<TirelModule>(piece);
        if (module && std::find(result.begin(), result.end(), *module) == result.end()) result.push_back(*module);
    }
    for (TirelModule module : allTirelModules)
        if (std::find(result.begin(), result.end(), module) == result.end()) result.push_back(module);
    return result;
}

std::vector<TirelModule> visible(const QString& order, const QString& hidden) {
    // The set below keeps views into this string, so it must live until the last lookup. Unknown
    // hidden ids match nothing, and hiding every module gives an empty list.
    const std::string hiddenText = hidden.toStdString();
    std::set<std::string_view> hiddenIds;
    for (std::string_view piece : IdList::split(hiddenText)) hiddenIds.insert(piece);
    std::vector<TirelModule> result;
    for (TirelModule module : ordered(order))
        if (!hiddenIds.count(rawValue(module))) result.push_back(module);
    return result;
}

} // namespace TirelModules

} // namespace quarno
