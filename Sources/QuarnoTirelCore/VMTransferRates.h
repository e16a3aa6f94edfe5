#pragma once

namespace quarno {

// Paging and swapping traffic since the previous sample, bytes per second.
struct VMTransferRates {
    double pageInBytesPerSecond = 0;
    double pageOutBytesPerSecond = 0;
    double swapInBytesPerSecond = 0;
    double swapOutBytesPerSecond = 0;

    friend bool operator==(const VMTransferRates&, const VMTransferRates&) = default;
};

} // namespace quarno
