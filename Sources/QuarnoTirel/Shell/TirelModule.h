#pragma once

#include "QuarnoTirelCore/RawValue.h"

#include <QString>

#include <array>
#include <string_view>
#include <vector>

namespace quarno {

// The nine metric modules of the dashboard, the overlay and the settings window, in
// their default order. Their raw values are the ids stored in the settings' id lists.
enum class TirelModule { cpu, memory, network, disk, processes, battery, clocks, gpu, quarno };

inline constexpr std::array<TirelModule, 9> allTirelModules = {
    TirelModule::cpu,     TirelModule::memory, TirelModule::network, TirelModule::disk,  TirelModule::processes,
    TirelModule::battery, TirelModule::clocks, TirelModule::gpu,     TirelModule::quarno};

std::string_view rawValue(TirelModule module);
QString title(TirelModule module);
// The name of the module's symbol in the bundled symbol set.
QString symbol(TirelModule module);

template <>
std::optional<TirelModule> fromRaw<TirelModule>(std::string_view raw);

namespace TirelModules {

// Every module's id in declaration order, joined with ",".
const QString& defaultOrder();

// The user's display order: the stored ids that name a module, first occurrence only,
// then every module the text did not name, in declaration order.
std::vector<TirelModule> ordered(const QString& stored);

// The modules to show, in display order, without those named in `hidden`.
std::vector<TirelModule> visible(const QString& order, const QString& hidden);

} // namespace TirelModules

} // namespace quarno
