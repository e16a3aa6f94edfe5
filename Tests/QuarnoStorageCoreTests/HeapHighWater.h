#pragma once

#include <cstddef>

namespace quarno::testing {

// Counts the bytes held through operator new in this test program, so that a test can
// compare the peak memory of two runs without timing anything.
namespace HeapHighWater {

// Starts a new peak at the bytes held now, and returns them.
std::size_t restart();
// The most bytes held at once since `restart`.
std::size_t peak();

} // namespace HeapHighWater
} // namespace quarno::testing
