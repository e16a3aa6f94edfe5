/*
 * Lists the graphics cards of the drm folder and gives each a name and a utilisation. A call to
 * gpus() takes known cards from cards_, reads new ones through readCard and pciKey, and names
 * those in one batch. It then tries the busy file, the NVIDIA library and last the DRM clients'
 * counters, which are scanned at most once per call and only when a card still lacks a value. The
 * cards and the tracker's earlier counters stay in the object without a lock, so calls must not
 * overlap.
 */
#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <algorithm>

namespace quarno {
namespace {

// 16 MiB. A larger database reads as absent, and new cards then fall back to their product name or
// driver.
constexpr std::size_t pciIdsLimit = 16 << 20;

// The prefix test comes first, so substr(4) cannot throw on a shorter name.
bool isCard(std::string_view name) {
    return name.starts_with("card") && TextScan::unsignedNumber(name.substr(4)).has_value();
}

// The attribute holds "major:minor": "226:1" is split at the colon and gives makedev(226, 1).
std::optional<std::uint64_t> deviceNumber(int folder) {
    const auto text = KernelFiles::attribute(folder, "dev");
    if (!text) return std::nullopt;
    const auto colon = text->find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto major = TextScan::unsignedNumber(std::string_view(*text).substr(0, colon));
    const auto minor = TextScan::unsignedNumber(std::string_view(*text).substr(colon + 1));
    // Checked before the casts, so a part over 32 bits gives no id instead of a truncated, wrong
    // one.
    if (!major || !minor || *major > UINT32_MAX || *minor > UINT32_MAX) return std::nullopt;
    return makedev(static_cast<unsigned>(*major), static_cast<unsigned>(*minor));
}

// A sysfs PCI id such as "0x8086".
std::optional<std::uint16_t> pciId(int folder, const char* path) {
    const auto text = KernelFiles::attribute(folder, path);
    if (!text || !text->starts_with("0x")) return std::nullopt;
    return PCIIdDatabase::hexId(std::string_view(*text).substr(2));
}

// Vendor and device are required. A missing subsystem id becomes 0, so the card can still be
// looked up.
std::optional<PCIIdDatabase::DeviceKey> pciKey(int folder) {
    const auto vendor = pciId(folder, "device/vendor");
    const auto device = pciId(folder, "device/device");
    if (!vendor || !device) return std::nullopt;
    return PCIIdDatabase::DeviceKey{*vendor, *device, pciId(folder, "device/subsystem_vendor").value_or(0),
                                    pciId(folder, "device/subsystem_device").value_or(0)};
}

// In "0000:00:02.0" the separators stand at 4, 7 and 10 and the other nine characters must be hex
// digits. Upper-case digits are refused.
bool isPCIAddress(std::string_view text) {
    // dddd:bb:dd.f in lower-case hex
    if (text.size() != 12 || text[4] != ':' || text[7] != ':' || text[10] != '.') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7 || i == 10) continue;
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

} // namespace

GPUReader::GPUReader() : GPUReader(Sources{}) {}

GPUReader::GPUReader(Sources sources)
    : sources_(std::move(sources)), clients_(sources_.procRoot), nvidia_(sources_.nvidiaLibrary) {}

// Gathers what identifies a card except its name, which stays unset until nameNewCards. `folder`
// must be the open descriptor of the entry called `name`, because the node listing goes by path
// instead.
GPUReader::Card GPUReader::readCard(const std::string& name, int folder) const {
    Card card;
    card.id = deviceNumber(folder);
    // Without a well-formed slot name pciAddress stays empty, and the card is then matched to its
    // clients by node.
    if (const auto uevent = KernelFiles::read(folder, "device/uevent", 4096)) {
        std::string_view rest = *uevent;
        while (!rest.empty()) {
            const auto line = TextScan::nextLine(rest);
            if (line.starts_with("DRIVER=")) card.driver = std::string(line.substr(7));
            if (line.starts_with("PCI_SLOT_NAME=") && isPCIAddress(line.substr(14)))
                card.pciAddress = std::string(line.substr(14));
        }
    }
    // Both node kinds of the device are kept, since a client may have opened card1 or renderD128
    // of the same GPU.
    for (const auto& node : KernelFiles::entries(sources_.drmRoot + "/" + name + "/device/drm"))
        if (isCard(node) || (node.starts_with("renderD") && TextScan::unsignedNumber(node.substr(7))))
            card.nodes.push_back(node);
    // The "node:" prefix, as in "node:card1", keeps these keys apart from PCI addresses.
    card.clientKey = card.pciAddress.empty() ? "node:" + name : card.pciAddress;
    return card;
}

// A client that already has a device keeps it, and one whose node belongs to no known card keeps
// an empty device. This has to run before the usage tracker, which groups clients by device.
void GPUReader::matchByNode(std::vector<DRMClientUsage>& clients) const {
    for (auto& client : clients) {
        if (!client.device.empty()) continue;
        for (const auto& [name, card] : cards_)
            if (std::find(card.nodes.begin(), card.nodes.end(), client.node) != card.nodes.end())
                client.device = card.clientKey;
    }
}

// Both maps go by folder name. A card in `fresh` may have no entry in `keys`; it then goes
// straight to the fallbacks.
void GPUReader::nameNewCards(std::map<std::string, Card>& fresh,
                             std::map<std::string, PCIIdDatabase::DeviceKey>& keys) const {
    std::map<PCIIdDatabase::DeviceKey, std::string> names;
    if (!keys.empty()) {
        std::vector<PCIIdDatabase::DeviceKey> wanted;
        for (const auto& [folder, key] : keys) wanted.push_back(key);
        // One pass over the database for every card that appeared since the last reading.
        if (const auto text = KernelFiles::read(AT_FDCWD, sources_.pciIds, pciIdsLimit))
            names = PCIIdDatabase::names(*text, wanted);
    }
    for (auto& [folder, card] : fresh) {
        if (const auto key = keys.find(folder); key != keys.end())
            if (const auto name = names.find(key->second); name != names.end()) card.name = name->second;
        // The product name and driver are tried only when the database gave no name. An empty
        // product name counts as missing, and a card without a driver either stays unnamed.
        if (card.name) continue;
        KernelFiles::Descriptor base(KernelFiles::openDirectoryAt(AT_FDCWD, sources_.drmRoot.c_str()));
        KernelFiles::Descriptor cardFolder(base.valid() ? KernelFiles::openDirectoryAt(base.get(), folder.c_str())
                                                        : -1);
        if (cardFolder.valid()) card.name = KernelFiles::attribute(cardFolder.get(), "device/product_name");
        if (!card.name || card.name->empty())
            card.name = card.driver.empty() ? std::nullopt : std::optional(card.driver);
    }
}

std::vector<GPUDevice> GPUReader::gpus(std::chrono::nanoseconds now) {
    std::vector<GPUDevice> result;
    // Reset before the early return, so descriptorTablesListed() gives 0 when the drm folder
    // cannot be opened.
    clientsRead_ = false;
    KernelFiles::Descriptor base(KernelFiles::openDirectoryAt(AT_FDCWD, sources_.drmRoot.c_str()));
    if (!base.valid()) return result;

    std::map<std::string, Card> present;
    std::map<std::string, Card> fresh;
    std::map<std::string, PCIIdDatabase::DeviceKey> keys;
    std::vector<std::string> order;
    for (const auto& name : KernelFiles::entries(sources_.drmRoot)) {
        if (!isCard(name)) continue;
        order.push_back(name);
        // A known card is not read again while its folder stays listed. One that vanishes drops
        // out of cards_ and is read afresh if it returns.
        if (const auto known = cards_.find(name); known != cards_.end()) {
            present.insert(*known);
            continue;
        }
        KernelFiles::Descriptor folder(KernelFiles::openDirectoryAt(base.get(), name.c_str()));
        // The name stays in `order` but gets no card, so the loops below skip it and the next call
        // tries it again.
        if (!folder.valid()) continue;
        fresh[name] = readCard(name, folder.get());
        if (const auto key = pciKey(folder.get())) keys[name] = *key;
    }
    if (!fresh.empty()) nameNewCards(fresh, keys);
    // A name went into either `present` or `fresh`, so merge moves every new card across and
    // leaves none behind.
    present.merge(fresh);
    cards_ = present;

    std::map<std::string, double> clientUsage;
    bool clientsWanted = false;
    // Runs parallel to `order`: busy[i] belongs to the card named order[i].
    std::vector<std::optional<PropertyValue>> busy(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto card = cards_.find(order[i]);
        if (card == cards_.end()) continue;
        const std::string path = order[i] + "/device/gpu_busy_percent";
        if (const auto text = KernelFiles::attribute(base.get(), path))
            if (const auto value = TextScan::unsignedNumber(*text)) busy[i] = *value;
        if (!busy[i] && card->second.driver == "nvidia")
            if (const auto value = nvidia_.utilization(card->second.pciAddress)) busy[i] = *value;
        // A card with neither address nor nodes could not be matched to a client, so it does not
        // ask for the scan.
        if (!busy[i] && (!card->second.pciAddress.empty() || !card->second.nodes.empty())) clientsWanted = true;
    }
    if (clientsWanted) {
        auto clients = clients_.scan();
        matchByNode(clients);
        clientUsage = usage_.update(clients, now);
        clientsRead_ = true;
    }

    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto card = cards_.find(order[i]);
        if (card == cards_.end()) continue;
        GPUDevice gpu;
        gpu.id = card->second.id;
        gpu.name = card->second.name;
        gpu.utilization = busy[i];
        // A measured 0 percent is a value and is kept; only a missing one is filled from the
        // clients. On the first client reading there is none, and the utilisation stays absent.
        if (!gpu.utilization)
            if (const auto usage = clientUsage.find(card->second.clientKey); usage != clientUsage.end())
                gpu.utilization = usage->second;
        result.push_back(std::move(gpu));
    }
    return result;
}

} // namespace quarno
