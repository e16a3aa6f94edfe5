#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quarno {

// What usage messages say about the machine.
struct MachineFacts {
    QString osName;    // e.g. "Debian GNU/Linux"
    QString osVersion; // three decimal numbers joined by dots, e.g. "12.0.0"
    QString architecture;
    std::uint64_t physicalMemory = 0; // bytes

    // The running system (Linux/MachineFactsReader.cpp).
    static MachineFacts current();

    // NAME and VERSION_ID of an os-release file; missing parts are "Linux" and "0.0.0".
    static MachineFacts fromOsRelease(const QByteArray& text);
    // VERSION_ID's leading numeric groups, padded or cut to three: "22.04" gives "22.4.0".
    static QString threePartVersion(const QString& versionId);
    // By whole GiB: below 9 "up_to_8GB", below 17 "up_to_16GB", below 33 "up_to_32GB",
    // else "over_32GB".
    static QString memoryClass(std::uint64_t bytes);

    friend bool operator==(const MachineFacts&, const MachineFacts&) = default;
};

} // namespace quarno
