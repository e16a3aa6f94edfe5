/*
 * Reads netlink data in two steps, a datagram into messages and a payload into attributes, and
 * builds the attributes of requests. Payloads and values are views into the received bytes, so
 * they hold only until that buffer is reused. The typed getters accept the pointer find returns,
 * null included, so a lookup needs no check in between. A request is complete only once finish has
 * run after the last append.
 */
#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"

#include <linux/netlink.h>
#include <cstring>
#include <limits>

namespace quarno::NetlinkMessages {
namespace {

// The size must match exactly, so a narrower or wider attribute is absent rather than misread;
// memcpy because the bytes need not be aligned for T.
template <typename T>
std::optional<T> exact(const Attribute* attribute) {
    if (!attribute || attribute->value.size() != sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, attribute->value.data(), sizeof(T));
    return value;
}

// Rounds up to netlink's 4-byte boundary: 5 gives 8, 8 stays 8.
constexpr std::size_t align(std::size_t length) { return (length + 3) & ~std::size_t{3}; }

} // namespace

std::optional<std::vector<Message>> split(std::string_view datagram) {
    std::vector<Message> messages;
    while (!datagram.empty()) {
        if (datagram.size() < sizeof(nlmsghdr)) return std::nullopt;
        nlmsghdr header;
        std::memcpy(&header, datagram.data(), sizeof header);
        // The lower bound also keeps the loop moving: a length of 0 would never advance.
        if (header.nlmsg_len < sizeof(nlmsghdr) || header.nlmsg_len > datagram.size()) return std::nullopt;
        messages.push_back({header.nlmsg_type, header.nlmsg_flags, header.nlmsg_seq,
                            datagram.substr(sizeof(nlmsghdr), header.nlmsg_len - sizeof(nlmsghdr))});
        // The last message may come without its padding, hence the minimum: length 18 with 18
        // bytes left removes 18, not 20.
        datagram.remove_prefix(std::min(datagram.size(), align(header.nlmsg_len)));
    }
    return messages;
}

std::optional<std::vector<Attribute>> attributes(std::string_view payload, std::size_t headerSize) {
    if (payload.size() < headerSize) return std::nullopt;
    payload.remove_prefix(align(headerSize) <= payload.size() ? align(headerSize) : payload.size());
    std::vector<Attribute> result;
    // Fewer than 4 bytes left over cannot hold a header and are ignored as padding.
    while (payload.size() >= sizeof(nlattr)) {
        nlattr header;
        std::memcpy(&header, payload.data(), sizeof header);
        if (header.nla_len < sizeof(nlattr) || header.nla_len > payload.size()) return std::nullopt;
        result.push_back({static_cast<std::uint16_t>(header.nla_type & NLA_TYPE_MASK),
                          payload.substr(sizeof(nlattr), header.nla_len - sizeof(nlattr))});
        payload.remove_prefix(std::min(payload.size(), align(header.nla_len)));
    }
    return result;
}

// The first match wins; the pointer lives only as long as the vector.
const Attribute* find(const std::vector<Attribute>& attributes, std::uint16_t type) {
    for (const auto& attribute : attributes)
        if (attribute.type == type) return &attribute;
    return nullptr;
}

std::optional<std::uint8_t> u8(const Attribute* attribute) { return exact<std::uint8_t>(attribute); }
std::optional<std::uint16_t> u16(const Attribute* attribute) { return exact<std::uint16_t>(attribute); }
std::optional<std::uint32_t> u32(const Attribute* attribute) { return exact<std::uint32_t>(attribute); }
std::optional<std::uint64_t> u64(const Attribute* attribute) { return exact<std::uint64_t>(attribute); }

std::optional<std::string_view> string(const Attribute* attribute) {
    if (!attribute) return std::nullopt;
    const auto end = attribute->value.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    return attribute->value.substr(0, end);
}

std::optional<int> errorCode(const Message& message) {
    if (message.type != NLMSG_ERROR || message.payload.size() < sizeof(int)) return std::nullopt;
    int code;
    std::memcpy(&code, message.payload.data(), sizeof code);
    // The kernel sends errno negated, so -2 is returned as 2.
    if (code == std::numeric_limits<int>::min()) return std::nullopt; // no errno, and not negatable
    return -code;
}

void appendAttribute(std::string& message, std::uint16_t type, std::string_view value) {
    // The length leaves out the padding: a 2-byte value is recorded as 6 and takes up 8.
    nlattr header{static_cast<std::uint16_t>(sizeof(nlattr) + value.size()), type};
    message.append(reinterpret_cast<const char*>(&header), sizeof header);
    message.append(value);
    message.append(align(message.size()) - message.size(), '\0');
}

// The length is the header's first field, so the message must already begin with room for one.
void finish(std::string& message) {
    const auto length = static_cast<std::uint32_t>(message.size());
    std::memcpy(message.data(), &length, sizeof length);
}

} // namespace quarno::NetlinkMessages
