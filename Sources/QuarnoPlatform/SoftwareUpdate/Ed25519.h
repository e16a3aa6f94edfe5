#pragma once

#include <QByteArray>

#include <cstddef>

namespace quarno::Ed25519 {

// Whether the raw 32 bytes load as an Ed25519 public key.
bool keyLoads(const QByteArray& publicKey);

// One-shot verification of a 64-byte signature over the whole message.
bool verify(const unsigned char* message, std::size_t size, const QByteArray& signature, const QByteArray& publicKey);

} // namespace quarno::Ed25519
