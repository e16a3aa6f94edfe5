#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Bounds-checked reading of netlink replies: every message and attribute is checked to
// lie inside the bytes received before any of it is read.
namespace quarno::NetlinkMessages {

struct Message {
    std::uint16_t type = 0;
    std::uint16_t flags = 0;
    std::uint32_t sequence = 0;
    std::string_view payload; // after the netlink header
};

// Splits one received datagram into messages; absent when a header is cut or claims
// more bytes than were received.
std::optional<std::vector<Message>> split(std::string_view datagram);

struct Attribute {
    std::uint16_t type = 0; // without the nested and byte-order bits
    std::string_view value;
};

// The attributes that follow `headerSize` bytes of a payload; absent when malformed.
std::optional<std::vector<Attribute>> attributes(std::string_view payload, std::size_t headerSize = 0);

const Attribute* find(const std::vector<Attribute>& attributes, std::uint16_t type);

std::optional<std::uint8_t> u8(const Attribute* attribute);
std::optional<std::uint16_t> u16(const Attribute* attribute);
std::optional<std::uint32_t> u32(const Attribute* attribute);
std::optional<std::uint64_t> u64(const Attribute* attribute);
// A NUL-terminated string attribute, without the NUL.
std::optional<std::string_view> string(const Attribute* attribute);

// The errno of an NLMSG_ERROR payload (0 for an acknowledgement).
std::optional<int> errorCode(const Message& message);

// Appends one attribute, padded, to a request under construction.
void appendAttribute(std::string& message, std::uint16_t type, std::string_view value);
// Sets the length field of the netlink header at the front of `message`.
void finish(std::string& message);

} // namespace quarno::NetlinkMessages
